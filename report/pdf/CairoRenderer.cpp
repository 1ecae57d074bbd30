#include "report/pdf/CairoRenderer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <numbers>
#include <stdexcept>
#include <variant>

#include "i18n/text/TextUtils.h"
#include "report/TextLines.h"

namespace {

constexpr double kPointMm = 25.4 / 72;
constexpr double kRad = std::numbers::pi / 180;

void SetColor(cairo_t* cr, TReportColor c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

void SetPen(cairo_t* cr, const TReportPen& pen) {
  SetColor(cr, pen.color);
  cairo_set_line_width(cr, pen.width);
  static const double dash[] = {3, 1.5};
  static const double dashDot[] = {6, 1.2, 0.6, 1.2};
  switch (pen.dash) {
    case TLineDash::Solid: cairo_set_dash(cr, nullptr, 0, 0); break;
    case TLineDash::Dash: cairo_set_dash(cr, dash, 2, 0); break;
    case TLineDash::DashDot: cairo_set_dash(cr, dashDot, 4, 0); break;
  }
}

void SetFont(cairo_t* cr, const TReportFont& font) {
  cairo_select_font_face(cr, font.name.c_str(), font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, font.size * kPointMm);
}

// Unhinted metrics: the same text widths on paper, on screen and when measuring.
void UseExactMetrics(cairo_t* cr) {
  std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(cairo_font_options_create(),
                                                                                      cairo_font_options_destroy);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options.get());
}

double Advance(cairo_t* cr, const std::string& utf8) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  return ext.x_advance;
}

void Draw(cairo_t* cr, const TTextItem& t) {
  if (t.filled) {
    SetColor(cr, t.fill);
    cairo_rectangle(cr, t.x, t.y, t.w, t.h);
    cairo_fill(cr);
  }
  if (!t.text.empty()) {
    cairo_save(cr);
    cairo_rectangle(cr, t.x, t.y, t.w, t.h);
    cairo_clip(cr);
    SetFont(cr, t.font);
    SetColor(cr, t.color);
    double inner = t.w - 2 * t.padding;
    auto lines = TextLines(t.text, t.wrap, inner, [&](const std::string& s) { return Advance(cr, Cp1251ToUtf8(s)); });
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double lineH = t.font.size * kPointMm * 1.2;
    double block = lineH * lines.size();
    double top = t.valign == TVertAlign::Top      ? t.y + t.padding
                 : t.valign == TVertAlign::Bottom ? t.y + t.h - t.padding - block
                                                  : t.y + (t.h - block) / 2;
    // The baseline sits so that ascent and descent are centred in the line.
    double baseline = top + (lineH + fe.ascent - fe.descent) / 2;
    for (const auto& line : lines) {
      std::string utf8 = Cp1251ToUtf8(line);
      double w = Advance(cr, utf8);
      double x = t.align == THorzAlign::Left    ? t.x + t.padding
                 : t.align == THorzAlign::Right ? t.x + t.w - t.padding - w
                                                : t.x + (t.w - w) / 2;
      cairo_move_to(cr, x, baseline);
      cairo_show_text(cr, utf8.c_str());
      baseline += lineH;
    }
    cairo_restore(cr);
  }
  if (t.frame.any()) {
    SetPen(cr, t.framePen);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    auto side = [&](bool on, double x1, double y1, double x2, double y2) {
      if (!on) return;
      cairo_move_to(cr, x1, y1);
      cairo_line_to(cr, x2, y2);
      cairo_stroke(cr);
    };
    side(t.frame.left, t.x, t.y, t.x, t.y + t.h);
    side(t.frame.top, t.x, t.y, t.x + t.w, t.y);
    side(t.frame.right, t.x + t.w, t.y, t.x + t.w, t.y + t.h);
    side(t.frame.bottom, t.x, t.y + t.h, t.x + t.w, t.y + t.h);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  }
}

void Draw(cairo_t* cr, const TPolylineItem& p) {
  if (p.points.size() < 2) return;
  cairo_move_to(cr, p.points[0].x, p.points[0].y);
  for (size_t i = 1; i < p.points.size(); ++i) cairo_line_to(cr, p.points[i].x, p.points[i].y);
  if (p.closed) cairo_close_path(cr);
  if (p.filled) {
    SetColor(cr, p.fill);
    cairo_fill_preserve(cr);
  }
  SetPen(cr, p.pen);
  cairo_stroke(cr);
}

void Draw(cairo_t* cr, const TArcItem& a) {
  SetPen(cr, a.pen);
  cairo_new_sub_path(cr);
  // Counter-clockwise on the page is the negative direction of cairo's y-down angles.
  double from = -a.start * kRad, to = -(a.start + a.sweep) * kRad;
  if (a.sweep >= 0) cairo_arc_negative(cr, a.centre.x, a.centre.y, a.radius, from, to);
  else cairo_arc(cr, a.centre.x, a.centre.y, a.radius, from, to);
  cairo_stroke(cr);
}

void Check(cairo_status_t status, const std::string& fileName) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("Cannot write report " + fileName + ": " + cairo_status_to_string(status));
}

}  // namespace

void RenderReportPage(cairo_t* cr, const TReportPage& page) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, page.width, page.height);
  cairo_fill(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  UseExactMetrics(cr);
  for (const auto& item : page.items) std::visit([&](const auto& i) { Draw(cr, i); }, item);
  cairo_restore(cr);
}

double CairoTextWidth(const TReportFont& font, const std::string& text) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  UseExactMetrics(cr.get());
  SetFont(cr.get(), font);
  return Advance(cr.get(), Cp1251ToUtf8(text));
}

void WriteReportPdf(const TReportLayout& layout, const std::string& fileName) {
  if (layout.pages.empty()) throw std::runtime_error("Cannot write report " + fileName + ": the report is empty");
  const double ptPerMm = 1 / kPointMm;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create(fileName.c_str(), layout.pages[0].width * ptPerMm, layout.pages[0].height * ptPerMm),
      cairo_surface_destroy);
  Check(cairo_surface_status(surface.get()), fileName);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  for (const auto& page : layout.pages) {
    cairo_pdf_surface_set_size(surface.get(), page.width * ptPerMm, page.height * ptPerMm);
    cairo_save(cr.get());
    cairo_scale(cr.get(), ptPerMm, ptPerMm);
    RenderReportPage(cr.get(), page);
    cairo_restore(cr.get());
    cairo_show_page(cr.get());
  }
  Check(cairo_status(cr.get()), fileName);
  cr.reset();
  cairo_surface_finish(surface.get());
  Check(cairo_surface_status(surface.get()), fileName);
}
