#include "report/win32/GdiRenderer.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <variant>
#include <vector>

#include "report/TextLines.h"
#include "ui/win32/Gdi.h"

namespace {

constexpr double kPointMm = 25.4 / 72;

struct TGdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using TGdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, TGdiDeleter>;

COLORREF Color(TReportColor c) { return RGB(c.r, c.g, c.b); }

class TGdiPainter {
 public:
  TGdiPainter(HDC dc, const TGdiPageView& view) : dc_(dc), v_(view) {}

  int X(double mm) const { return v_.originX + int(std::lround(mm * v_.pxPerMmX)); }
  int Y(double mm) const { return v_.originY + int(std::lround(mm * v_.pxPerMmY)); }
  POINT P(TReportPoint p) const { return {X(p.x), Y(p.y)}; }

  TGdiObject Pen(const TReportPen& pen) const {
    LOGBRUSH brush{BS_SOLID, Color(pen.color), 0};
    DWORD width = DWORD(std::max(1.0, pen.width * v_.pxPerMmX));
    auto unit = [&](double mm) { return DWORD(std::max(1.0, mm * v_.pxPerMmX)); };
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
    int height = -int(std::lround(f.size * kPointMm * v_.pxPerMmY));
    return TGdiObject(CreateFontW(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic, FALSE, FALSE,
                                  RUSSIAN_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, ui::Widen(f.name).c_str()));
  }

  double WidthMm(const std::string& text) const {
    std::wstring w = ui::Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, w.c_str(), int(w.size()), &size);
    return size.cx / v_.pxPerMmX;
  }

  void Draw(const TTextItem& t) const {
    if (t.filled) {
      TGdiObject brush(CreateSolidBrush(Color(t.fill)));
      RECT r{X(t.x), Y(t.y), X(t.x + t.w), Y(t.y + t.h)};
      FillRect(dc_, &r, static_cast<HBRUSH>(brush.get()));
    }
    if (!t.text.empty()) {
      int saved = SaveDC(dc_);
      IntersectClipRect(dc_, X(t.x), Y(t.y), X(t.x + t.w), Y(t.y + t.h));
      TGdiObject font = Font(t.font);
      SelectObject(dc_, font.get());
      SetTextColor(dc_, Color(t.color));
      SetBkMode(dc_, TRANSPARENT);
      SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
      TEXTMETRICW tm{};
      GetTextMetricsW(dc_, &tm);
      double ascent = tm.tmAscent / v_.pxPerMmY, descent = tm.tmDescent / v_.pxPerMmY;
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
        TextOutW(dc_, X(x), Y(baseline), wide.c_str(), int(wide.size()));
        baseline += lineH;
      }
      RestoreDC(dc_, saved);
    }
    if (t.frame.any()) {
      TGdiObject pen = Pen(t.framePen);
      HGDIOBJ old = SelectObject(dc_, pen.get());
      auto side = [&](bool on, double x1, double y1, double x2, double y2) {
        if (!on) return;
        MoveToEx(dc_, X(x1), Y(y1), nullptr);
        LineTo(dc_, X(x2), Y(y2));
      };
      side(t.frame.left, t.x, t.y, t.x, t.y + t.h);
      side(t.frame.top, t.x, t.y, t.x + t.w, t.y);
      side(t.frame.right, t.x + t.w, t.y, t.x + t.w, t.y + t.h);
      side(t.frame.bottom, t.x, t.y + t.h, t.x + t.w, t.y + t.h);
      SelectObject(dc_, old);
    }
  }

  void Draw(const TPolylineItem& p) const {
    if (p.points.size() < 2) return;
    std::vector<POINT> points;
    for (auto pt : p.points) points.push_back(P(pt));
    TGdiObject pen = Pen(p.pen);
    TGdiObject brush(p.filled ? CreateSolidBrush(Color(p.fill)) : nullptr);
    HGDIOBJ oldPen = SelectObject(dc_, pen.get());
    HGDIOBJ oldBrush = SelectObject(dc_, brush ? brush.get() : GetStockObject(NULL_BRUSH));
    if (p.closed) Polygon(dc_, points.data(), int(points.size()));
    else Polyline(dc_, points.data(), int(points.size()));
    SelectObject(dc_, oldBrush);
    SelectObject(dc_, oldPen);
  }

  void Draw(const TArcItem& a) const {
    TGdiObject pen = Pen(a.pen);
    HGDIOBJ oldPen = SelectObject(dc_, pen.get());
    HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
    int left = X(a.centre.x - a.radius), top = Y(a.centre.y - a.radius);
    int right = X(a.centre.x + a.radius), bottom = Y(a.centre.y + a.radius);
    if (std::abs(a.sweep) >= 360) {
      Ellipse(dc_, left, top, right, bottom);
    } else {
      // GDI takes the arc's ends as points on the rays from the centre.
      auto ray = [&](double degrees) {
        double t = degrees * std::numbers::pi / 180;
        return P({a.centre.x + a.radius * std::cos(t), a.centre.y - a.radius * std::sin(t)});
      };
      POINT from = ray(a.start), to = ray(a.start + a.sweep);
      int oldDirection = SetArcDirection(dc_, a.sweep > 0 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE);
      Arc(dc_, left, top, right, bottom, from.x, from.y, to.x, to.y);
      SetArcDirection(dc_, oldDirection);
    }
    SelectObject(dc_, oldBrush);
    SelectObject(dc_, oldPen);
  }

 private:
  HDC dc_;
  TGdiPageView v_;
};

}  // namespace

void RenderReportPageGdi(HDC dc, const TReportPage& page, const TGdiPageView& view) {
  TGdiPainter painter(dc, view);
  for (const auto& item : page.items) std::visit([&](const auto& i) { painter.Draw(i); }, item);
}
