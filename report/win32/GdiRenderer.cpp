#include "report/win32/GdiRenderer.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <variant>
#include <vector>

#include "report/TextLines.h"
#include "ui/win32/Peers.h"

namespace {

constexpr double kPointMm = 25.4 / 72;

struct TGdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using TGdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, TGdiDeleter>;

COLORREF Color(TReportColor c) { return RGB(c.r, c.g, c.b); }

class TGdiPainter {
 public:
  TGdiPainter(HDC dc, const TGdiPageView& view) : FDC(dc), FView(view) {}

  int X(double mm) const { return FView.originX + int(std::lround(mm * FView.pxPerMmX)); }
  int Y(double mm) const { return FView.originY + int(std::lround(mm * FView.pxPerMmY)); }
  POINT P(TReportPoint p) const { return {X(p.x), Y(p.y)}; }

  TGdiObject Pen(const TReportPen& pen) const {
    LOGBRUSH brush{BS_SOLID, Color(pen.color), 0};
    DWORD width = DWORD(std::max(1.0, pen.width * FView.pxPerMmX));
    auto unit = [&](double mm) { return DWORD(std::max(1.0, mm * FView.pxPerMmX)); };
    const DWORD dash[] = {unit(3), unit(1.5)};
    const DWORD dashDot[] = {unit(6), unit(1.2), unit(0.6), unit(1.2)};
    DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND;
    switch (pen.dash) {
      case TLineDash::Solid: return TGdiObject(ExtCreatePen(style | PS_SOLID, width, &brush, 0, nullptr));
      case TLineDash::Dash: return TGdiObject(ExtCreatePen(style | PS_USERSTYLE, width, &brush, 2, dash));
      case TLineDash::DashDot: return TGdiObject(ExtCreatePen(style | PS_USERSTYLE, width, &brush, 4, dashDot));
    }
    return {};
  }

  TGdiObject Font(const TReportFont& f) const {
    int height = -int(std::lround(f.size * kPointMm * FView.pxPerMmY));
    return TGdiObject(CreateFontW(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic, FALSE, FALSE,
                                  RUSSIAN_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, ui::Widen(f.name).c_str()));
  }

  double WidthMm(const std::string& text) const {
    std::wstring w = ui::Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(FDC, w.c_str(), int(w.size()), &size);
    return size.cx / FView.pxPerMmX;
  }

  void Draw(const TTextItem& t) const {
    if (t.filled) {
      TGdiObject brush(CreateSolidBrush(Color(t.fill)));
      RECT r{X(t.x), Y(t.y), X(t.x + t.w), Y(t.y + t.h)};
      FillRect(FDC, &r, static_cast<HBRUSH>(brush.get()));
    }
    if (!t.text.empty()) {
      int saved = SaveDC(FDC);
      IntersectClipRect(FDC, X(t.x), Y(t.y), X(t.x + t.w), Y(t.y + t.h));
      TGdiObject font = Font(t.font);
      SelectObject(FDC, font.get());
      SetTextColor(FDC, Color(t.color));
      SetBkMode(FDC, TRANSPARENT);
      SetTextAlign(FDC, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
      TEXTMETRICW tm{};
      GetTextMetricsW(FDC, &tm);
      double ascent = tm.tmAscent / FView.pxPerMmY, descent = tm.tmDescent / FView.pxPerMmY;
      auto lines = TextLines(t.text, t.wrap, t.w - 2 * t.padding, [&](const std::string& s) { return WidthMm(s); });
      double lineH = t.font.size * kPointMm * 1.2, block = lineH * lines.size();
      double top = t.valign == TVertAlign::Top      ? t.y + t.padding
                   : t.valign == TVertAlign::Bottom ? t.y + t.h - t.padding - block
                                                    : t.y + (t.h - block) / 2;
      double baseline = top + (lineH + ascent - descent) / 2;
      for (const auto& line : lines) {
        double w = WidthMm(line);
        double x = t.align == THorzAlign::Left    ? t.x + t.padding
                   : t.align == THorzAlign::Right ? t.x + t.w - t.padding - w
                                                  : t.x + (t.w - w) / 2;
        std::wstring wide = ui::Widen(line);
        TextOutW(FDC, X(x), Y(baseline), wide.c_str(), int(wide.size()));
        baseline += lineH;
      }
      RestoreDC(FDC, saved);
    }
    if (t.frame.any()) {
      TGdiObject pen = Pen(t.framePen);
      HGDIOBJ old = SelectObject(FDC, pen.get());
      auto side = [&](bool on, double x1, double y1, double x2, double y2) {
        if (!on) return;
        MoveToEx(FDC, X(x1), Y(y1), nullptr);
        LineTo(FDC, X(x2), Y(y2));
      };
      side(t.frame.left, t.x, t.y, t.x, t.y + t.h);
      side(t.frame.top, t.x, t.y, t.x + t.w, t.y);
      side(t.frame.right, t.x + t.w, t.y, t.x + t.w, t.y + t.h);
      side(t.frame.bottom, t.x, t.y + t.h, t.x + t.w, t.y + t.h);
      SelectObject(FDC, old);
    }
  }

  void Draw(const TPolylineItem& p) const {
    if (p.points.size() < 2) return;
    std::vector<POINT> points;
    for (auto pt : p.points) points.push_back(P(pt));
    TGdiObject pen = Pen(p.pen);
    TGdiObject brush(p.filled ? CreateSolidBrush(Color(p.fill)) : nullptr);
    HGDIOBJ oldPen = SelectObject(FDC, pen.get());
    HGDIOBJ oldBrush = SelectObject(FDC, brush ? brush.get() : GetStockObject(NULL_BRUSH));
    if (p.closed) Polygon(FDC, points.data(), int(points.size()));
    else Polyline(FDC, points.data(), int(points.size()));
    SelectObject(FDC, oldBrush);
    SelectObject(FDC, oldPen);
  }

  void Draw(const TArcItem& a) const {
    TGdiObject pen = Pen(a.pen);
    HGDIOBJ oldPen = SelectObject(FDC, pen.get());
    HGDIOBJ oldBrush = SelectObject(FDC, GetStockObject(NULL_BRUSH));
    int left = X(a.centre.x - a.radius), top = Y(a.centre.y - a.radius);
    int right = X(a.centre.x + a.radius), bottom = Y(a.centre.y + a.radius);
    if (std::abs(a.sweep) >= 360) {
      Ellipse(FDC, left, top, right, bottom);
    } else {
      // GDI takes the arc's ends as points on the rays from the centre.
      auto ray = [&](double degrees) {
        double t = degrees * std::numbers::pi / 180;
        return P({a.centre.x + a.radius * std::cos(t), a.centre.y - a.radius * std::sin(t)});
      };
      POINT from = ray(a.start), to = ray(a.start + a.sweep);
      int oldDirection = SetArcDirection(FDC, a.sweep > 0 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE);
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
  for (const auto& item : page.items) std::visit([&](const auto& i) { painter.Draw(i); }, item);
}
