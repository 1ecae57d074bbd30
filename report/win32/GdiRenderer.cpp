#include "report/win32/GdiRenderer.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <variant>
#include <vector>

#include "report/TextLines.h"
#include "ui/win32/Gdi.h"

namespace {

constexpr double PointMm = 25.4 / 72;

struct TGdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using TGdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, TGdiDeleter>;

COLORREF Color(TReportColor c) { return RGB(c.R, c.G, c.B); }

class TGdiPainter {
 public:
  TGdiPainter(HDC dc, const TGdiPageView& view) : FDC(dc), FView(view) {}

  int X(double mm) const { return FView.OriginX + int(std::lround(mm * FView.PxPerMmX)); }
  int Y(double mm) const { return FView.OriginY + int(std::lround(mm * FView.PxPerMmY)); }
  POINT P(TReportPoint p) const { return {X(p.X), Y(p.Y)}; }

  TGdiObject Pen(const TReportPen& pen) const {
    LOGBRUSH brush{BS_SOLID, Color(pen.Color), 0};
    DWORD width = DWORD(std::max(1.0, pen.Width * FView.PxPerMmX));
    auto unit = [&](double mm) { return DWORD(std::max(1.0, mm * FView.PxPerMmX)); };
    const DWORD dash[] = {unit(3), unit(1.5)};
    const DWORD dashDot[] = {unit(6), unit(1.2), unit(0.6), unit(1.2)};
    DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND;
    switch (pen.Dash) {
      case TLineDash::Solid: return TGdiObject(ExtCreatePen(style | PS_SOLID, width, &brush, 0, nullptr));
      case TLineDash::Dash: return TGdiObject(ExtCreatePen(style | PS_USERSTYLE, width, &brush, 2, dash));
      case TLineDash::DashDot: return TGdiObject(ExtCreatePen(style | PS_USERSTYLE, width, &brush, 4, dashDot));
    }
    return {};
  }

  TGdiObject Font(const TReportFont& f) const {
    int height = -int(std::lround(f.Size * PointMm * FView.PxPerMmY));
    return TGdiObject(CreateFontW(height, 0, 0, 0, f.Bold ? FW_BOLD : FW_NORMAL, f.Italic, FALSE, FALSE,
                                  RUSSIAN_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, ui::Widen(f.Name).c_str()));
  }

  double WidthMm(const std::string& text) const {
    std::wstring w = ui::Widen(text);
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
      int saved = SaveDC(FDC);
      IntersectClipRect(FDC, X(t.X), Y(t.Y), X(t.X + t.W), Y(t.Y + t.H));
      TGdiObject font = Font(t.Font);
      SelectObject(FDC, font.get());
      SetTextColor(FDC, Color(t.Color));
      SetBkMode(FDC, TRANSPARENT);
      SetTextAlign(FDC, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
      TEXTMETRICW tm{};
      GetTextMetricsW(FDC, &tm);
      double ascent = tm.tmAscent / FView.PxPerMmY, descent = tm.tmDescent / FView.PxPerMmY;
      auto lines = TextLines(t.Text, t.Wrap, t.W - 2 * t.Padding, [&](const std::string& s) { return WidthMm(s); });
      double lineH = t.Font.Size * PointMm * 1.2, block = lineH * lines.size();
      double top = t.Valign == TVertAlign::Top      ? t.Y + t.Padding
                   : t.Valign == TVertAlign::Bottom ? t.Y + t.H - t.Padding - block
                                                    : t.Y + (t.H - block) / 2;
      double baseline = top + (lineH + ascent - descent) / 2;
      for (const auto& line : lines) {
        double w = WidthMm(line);
        double x = t.Align == THorzAlign::Left    ? t.X + t.Padding
                   : t.Align == THorzAlign::Right ? t.X + t.W - t.Padding - w
                                                  : t.X + (t.W - w) / 2;
        std::wstring wide = ui::Widen(line);
        TextOutW(FDC, X(x), Y(baseline), wide.c_str(), int(wide.size()));
        baseline += lineH;
      }
      RestoreDC(FDC, saved);
    }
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
    HGDIOBJ oldBrush = SelectObject(FDC, brush ? brush.get() : GetStockObject(NULL_BRUSH));
    if (p.Closed) Polygon(FDC, points.data(), int(points.size()));
    else Polyline(FDC, points.data(), int(points.size()));
    SelectObject(FDC, oldBrush);
    SelectObject(FDC, oldPen);
  }

  void Draw(const TArcItem& a) const {
    TGdiObject pen = Pen(a.Pen);
    HGDIOBJ oldPen = SelectObject(FDC, pen.get());
    HGDIOBJ oldBrush = SelectObject(FDC, GetStockObject(NULL_BRUSH));
    int left = X(a.Centre.X - a.Radius), top = Y(a.Centre.Y - a.Radius);
    int right = X(a.Centre.X + a.Radius), bottom = Y(a.Centre.Y + a.Radius);
    if (std::abs(a.Sweep) >= 360) {
      Ellipse(FDC, left, top, right, bottom);
    } else {
      // GDI takes the arc's ends as points on the rays from the centre.
      auto ray = [&](double degrees) {
        double t = degrees * std::numbers::pi / 180;
        return P({a.Centre.X + a.Radius * std::cos(t), a.Centre.Y - a.Radius * std::sin(t)});
      };
      POINT from = ray(a.Start), to = ray(a.Start + a.Sweep);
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

void RenderReportPageGdi(HDC dc, const TReportPage& page, const TGdiPageView& view) {
  TGdiPainter painter(dc, view);
  for (const auto& item : page.Items) std::visit([&](const auto& i) { painter.Draw(i); }, item);
}
