/*
 * Draws report pages with GDI in device pixels, and uses that for bitmap files and for printing.
 * RenderReportPageGdi makes a TGdiPainter, which maps millimetres through the view's scale and
 * origin, and passes each item to the Draw overload for its type. SaveReportPageBitmap runs it on
 * a memory canvas through SavePaintedBitmap, which then writes the file; PrintReportPages runs it
 * between the start and end of each printed page. Pens, brushes and fonts live for one item, and
 * the DC gets its former objects back before they are deleted.
 */
#include "report/win32/GdiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>
#include <vector>

#include "i18n/text/TextUtils.h"
#include "report/TextLines.h"
#include "report/win32/GdiObjects.h"

namespace {

constexpr double PointMm = 25.4 / 72;

COLORREF Color(TReportColor c) { return RGB(c.R, c.G, c.B); }

// Borrows the DC and keeps its own copy of the view. The Draw methods leave the DC's selected
// objects and text settings as they found them.
class TGdiPainter {
 public:
  TGdiPainter(HDC dc, const TGdiPageView& view) : FDC(dc), FView(view) {}

  // Positions are rounded, not widths, so that items sharing an edge meet on the same pixel. At 96
  // dpi three cells of 10 mm end at 113, where adding up rounded widths of 38 would give 114.
  int X(double mm) const { return FView.OriginX + int(std::lround(mm * FView.PxPerMmX)); }
  int Y(double mm) const { return FView.OriginY + int(std::lround(mm * FView.PxPerMmY)); }
  POINT P(TReportPoint p) const { return {X(p.X), Y(p.Y)}; }

  // Geometric pens take a width in units and dashes of chosen lengths. The width is at least one
  // pixel: 0.1 mm at 96 dpi would be 0.38 and becomes 1. The caller owns the pen and must deselect
  // it before it goes.
  TGdiObject Pen(const TReportPen& pen) const {
    LOGBRUSH brush{BS_SOLID, Color(pen.Color), 0};
    DWORD width = DWORD(std::max(1.0, pen.Width * FView.PxPerMmX));
    auto unit = [&](double mm) { return DWORD(std::max(1.0, mm * FView.PxPerMmX)); };
    // Lengths are cut to whole pixels but stay at least 1, so no dash or gap vanishes: at 96 dpi 3
    // and 1.5 mm become 11 and 5.
    const DWORD dash[] = {unit(3), unit(1.5)};
    const DWORD dashDot[] = {unit(6), unit(1.2), unit(0.6), unit(1.2)};
    DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND;
    switch (pen.Dash) {
      case TLineDash::Solid: return TGdiObject(ExtCreatePen(style | PS_SOLID, width, &brush, 0, nullptr));
      case TLineDash::Dash: return TGdiObject(ExtCreatePen(style | PS_USERSTYLE, width, &brush, 2, dash));
      case TLineDash::DashDot: return TGdiObject(ExtCreatePen(style | PS_USERSTYLE, width, &brush, 4, dashDot));
    }
    // Reached only by a value outside the cases above; the caller then gets an empty object.
    return {};
  }

  TGdiObject Font(const TReportFont& f) const {
    // A negative height asks GDI for the height of the characters, without the internal leading of
    // the cell: 10 pt at 96 dpi gives -13.
    int height = -int(std::lround(f.Size * PointMm * FView.PxPerMmY));
    return TGdiObject(CreateFontW(height, 0, 0, 0, f.Bold ? FW_BOLD : FW_NORMAL, f.Italic, FALSE, FALSE,
                                  RUSSIAN_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, Utf8ToWide(f.Name).c_str()));
  }

  // Measures with the font now selected into the DC, so Draw selects it before calling TextLines.
  // Pixels are turned back into millimetres to compare with the item's width.
  double WidthMm(const std::string& text) const {
    std::wstring w = Utf8ToWide(text);
    SIZE size{};
    GetTextExtentPoint32W(FDC, w.c_str(), int(w.size()), &size);
    return size.cx / FView.PxPerMmX;
  }

  void Draw(const TTextItem& t) const {
    if (t.Filled) {
      TGdiObject brush(CreateSolidBrush(Color(t.Fill)));
      RECT r{X(t.X), Y(t.Y), X(t.X + t.W), Y(t.Y + t.H)};
      FillRect(FDC, &r, static_cast<HBRUSH>(brush.get()));
    }
    if (!t.Text.empty()) {
      // The saved state covers the clip, font, colours and text modes. Restoring it also deselects
      // the font before its owner deletes it at the end of the block.
      int saved = SaveDC(FDC);
      IntersectClipRect(FDC, X(t.X), Y(t.Y), X(t.X + t.W), Y(t.Y + t.H));
      TGdiObject font = Font(t.Font);
      SelectObject(FDC, font.get());
      SetTextColor(FDC, Color(t.Color));
      // An opaque background would paint a box behind the characters over the item's fill.
      SetBkMode(FDC, TRANSPARENT);
      // With this alignment the y given to TextOutW is the baseline, which is what the code below
      // works out.
      SetTextAlign(FDC, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
      TEXTMETRICW tm{};
      GetTextMetricsW(FDC, &tm);
      double ascent = tm.tmAscent / FView.PxPerMmY, descent = tm.tmDescent / FView.PxPerMmY;
      // Widths come in whole device pixels here, so a wrapped line may break at another word than
      // in the PDF.
      auto lines = TextLines(t.Text, t.Wrap, t.W - 2 * t.Padding, [&](const std::string& s) { return WidthMm(s); });
      double lineH = t.Font.Size * PointMm * 1.2, block = lineH * lines.size();
      double top = t.Valign == TVertAlign::Top      ? t.Y + t.Padding
                   : t.Valign == TVertAlign::Bottom ? t.Y + t.H - t.Padding - block
                                                    : t.Y + (t.H - block) / 2;
      // Centres ascent and descent in the line: with a line of 4.2 mm, ascent 3.2 and descent 0.8
      // the baseline lies 3.3 below the top, leaving 0.1 free above and below.
      double baseline = top + (lineH + ascent - descent) / 2;
      for (const auto& line : lines) {
        double w = WidthMm(line);
        double x = t.Align == THorzAlign::Left    ? t.X + t.Padding
                   : t.Align == THorzAlign::Right ? t.X + t.W - t.Padding - w
                                                  : t.X + (t.W - w) / 2;
        std::wstring wide = Utf8ToWide(line);
        TextOutW(FDC, X(x), Y(baseline), wide.c_str(), int(wide.size()));
        baseline += lineH;
      }
      RestoreDC(FDC, saved);
    }
    // Drawn after the DC is restored, so that the text's clip does not cut the frame.
    if (t.Frame.Any()) {
      TGdiObject pen = Pen(t.FramePen);
      HGDIOBJ old = SelectObject(FDC, pen.get());
      auto side = [&](bool on, double x1, double y1, double x2, double y2) {
        if (!on) return;
        MoveToEx(FDC, X(x1), Y(y1), nullptr);
        LineTo(FDC, X(x2), Y(y2));
      };
      side(t.Frame.Left, t.X, t.Y, t.X, t.Y + t.H);
      side(t.Frame.Top, t.X, t.Y, t.X + t.W, t.Y);
      side(t.Frame.Right, t.X + t.W, t.Y, t.X + t.W, t.Y + t.H);
      side(t.Frame.Bottom, t.X, t.Y + t.H, t.X + t.W, t.Y + t.H);
      // GDI does not delete an object that is still selected, so the old pen goes back before the
      // new one is destroyed.
      SelectObject(FDC, old);
    }
  }

  void Draw(const TPolylineItem& p) const {
    if (p.Points.size() < 2) return;
    std::vector<POINT> points;
    for (auto pt : p.Points) points.push_back(P(pt));
    TGdiObject pen = Pen(p.Pen);
    TGdiObject brush(p.Filled ? CreateSolidBrush(Color(p.Fill)) : nullptr);
    HGDIOBJ oldPen = SelectObject(FDC, pen.get());
    // Polygon fills with whatever brush is selected, so an unfilled shape needs the null brush.
    // That one is a stock object and is not owned here.
    HGDIOBJ oldBrush = SelectObject(FDC, brush ? brush.get() : GetStockObject(NULL_BRUSH));
    if (p.Closed) Polygon(FDC, points.data(), int(points.size()));
    else Polyline(FDC, points.data(), int(points.size()));
    SelectObject(FDC, oldBrush);
    SelectObject(FDC, oldPen);
  }

  void Draw(const TArcItem& a) const {
    TGdiObject pen = Pen(a.Pen);
    HGDIOBJ oldPen = SelectObject(FDC, pen.get());
    // Keeps Ellipse from filling the circle's inside.
    HGDIOBJ oldBrush = SelectObject(FDC, GetStockObject(NULL_BRUSH));
    int left = X(a.Centre.X - a.Radius), top = Y(a.Centre.Y - a.Radius);
    int right = X(a.Centre.X + a.Radius), bottom = Y(a.Centre.Y + a.Radius);
    // From a full turn on, the ends no longer matter and the whole circle is drawn.
    if (std::abs(a.Sweep) >= 360) {
      Ellipse(FDC, left, top, right, bottom);
    } else {
      // GDI takes the arc's ends as points on the rays from the centre.
      auto ray = [&](double degrees) {
        double t = degrees * std::numbers::pi / 180;
        // The sine is subtracted because y grows downwards: 90 degrees is the top of the circle.
        return P({a.Centre.X + a.Radius * std::cos(t), a.Centre.Y - a.Radius * std::sin(t)});
      };
      POINT from = ray(a.Start), to = ray(a.Start + a.Sweep);
      // The same two rays bound two arcs, and the direction picks one: from 0 to 90 degrees it is
      // a quarter counter-clockwise and three quarters clockwise. The direction belongs to the DC,
      // so the old one is put back.
      int oldDirection = SetArcDirection(FDC, a.Sweep > 0 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE);
      Arc(FDC, left, top, right, bottom, from.x, from.y, to.x, to.y);
      SetArcDirection(FDC, oldDirection);
    }
    SelectObject(FDC, oldBrush);
    SelectObject(FDC, oldPen);
  }

 private:
  HDC FDC;
  TGdiPageView FView;
};

}  // namespace

// Unlike the cairo renderer this paints no paper; the caller has to supply the background.
void RenderReportPageGdi(HDC dc, const TReportPage& page, const TGdiPageView& view) {
  TGdiPainter painter(dc, view);
  for (const auto& item : page.Items) std::visit([&](const auto& i) { painter.Draw(i); }, item);
}

namespace {

bool WriteBitmapFile(HDC dc, HBITMAP bitmap, int width, int height, const std::string& fileName) {
  BITMAPINFOHEADER info{};
  // A positive height means rows stored from the bottom up, as GetDIBits then delivers them.
  info.biSize = sizeof info, info.biWidth = width, info.biHeight = height, info.biPlanes = 1, info.biBitCount = 24;
  // Rows of a bitmap are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of
  // 16.
  int stride = (width * 3 + 3) & ~3;
  std::vector<char> bits(size_t(stride) * size_t(height));
  // Fetched before the file is created, so that a failure here leaves an existing file untouched.
  if (!GetDIBits(dc, bitmap, 0, UINT(height), bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS))
    return false;
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  // At 24 bits there is no colour table, so the pixels follow the two headers at once, at byte 14
  // + 40 = 54.
  header.bfOffBits = sizeof header + sizeof info;
  header.bfSize = DWORD(header.bfOffBits + bits.size());
  HANDLE file = CreateFileW(Utf8ToWide(fileName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, &header, sizeof header, &written, nullptr) &&
            WriteFile(file, &info, sizeof info, &written, nullptr) &&
            WriteFile(file, bits.data(), DWORD(bits.size()), &written, nullptr) && written == bits.size();
  CloseHandle(file);
  return ok;
}

// The screen's DC while the object lives.
class TScreenDC {
 public:
  TScreenDC() : FDC(GetDC(nullptr)) {}
  ~TScreenDC() { ReleaseDC(nullptr, FDC); }
  TScreenDC(const TScreenDC&) = delete;
  TScreenDC& operator=(const TScreenDC&) = delete;
  HDC DC() const { return FDC; }

 private:
  HDC FDC;
};

}  // namespace

bool SavePaintedBitmap(int width, int height, const std::string& fileName, const std::function<void(HDC)>& paint) {
  const TScreenDC screen;
  // Made like the screen, since a bitmap made like a fresh memory DC would be monochrome. If it
  // cannot be made, paint is not called.
  const TMemoryCanvas canvas(screen.DC(), width, height);
  if (!canvas) return false;
  paint(canvas.DC());
  return WriteBitmapFile(canvas.DC(), canvas.Bitmap(), width, height, fileName);
}

bool SaveReportPageBitmap(const TReportPage& page, double dotsPerInch, const std::string& fileName) {
  // Pixels per millimetre: at 96 dpi a width of 210 mm becomes 794 pixels.
  double z = dotsPerInch / 25.4;
  int width = int(std::lround(page.Width * z)), height = int(std::lround(page.Height * z));
  return SavePaintedBitmap(width, height, fileName, [&](HDC dc) {
    RECT r{0, 0, width, height};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RenderReportPageGdi(dc, page, {z, z, 0, 0});
  });
}

bool PrintReportPages(HDC printer, const TReportLayout& layout, int first, int last, const std::string& docName) {
  // The range is cut to the pages there are: 0..9 of a five-page report prints 1..5.
  first = std::max(first, 1);
  last = std::min(last, int(layout.Pages.size()));
  std::wstring name = Utf8ToWide(docName);
  DOCINFOW doc{};
  doc.cbSize = sizeof doc, doc.lpszDocName = name.c_str();
  // No document is open after a failure here, so there is nothing to abort.
  if (StartDocW(printer, &doc) <= 0) return false;
  // The page's corner is the paper's corner: the printable area starts at the physical offset.
  TGdiPageView view{GetDeviceCaps(printer, LOGPIXELSX) / 25.4, GetDeviceCaps(printer, LOGPIXELSY) / 25.4,
                    -GetDeviceCaps(printer, PHYSICALOFFSETX), -GetDeviceCaps(printer, PHYSICALOFFSETY)};
  bool ok = true;
  // Painting can throw, for one when memory runs out, and the open document must be ended before
  // the exception leaves.
  try {
    for (int i = first; ok && i <= last; ++i) {
      ok = StartPage(printer) > 0;
      if (!ok) break;
      RenderReportPageGdi(printer, layout.Pages[size_t(i - 1)], view);
      ok = EndPage(printer) > 0;
    }
  } catch (...) {
    AbortDoc(printer);   // no half document stays in the spooler
    throw;
  }
  // The job is completed only if every page started and ended well; otherwise all of it is
  // dropped.
  if (ok) EndDoc(printer);
  else AbortDoc(printer);
  return ok;
}
