/*
 * Draws report pages with cairo in millimetres and turns a whole layout into the bytes of a PDF.
 * RenderReportPage paints white paper and hands each item to the Draw overload for its type;
 * ReportPdf runs it once per page under a scale from millimetres to points. Text is broken by
 * TextLines with Advance as the measure, so breaks and positions rest on the same widths, and the
 * font has to be set on the context before anything is measured. CairoTextWidth repeats that font
 * set-up on a throwaway surface.
 */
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

// Millimetres in one point of 1/72 inch: a 10 pt font is about 3.53 mm high.
constexpr double PointMm = 25.4 / 72;
constexpr double Rad = std::numbers::pi / 180;

void SetColor(cairo_t* cr, TReportColor c) { cairo_set_source_rgb(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0); }

void SetPen(cairo_t* cr, const TReportPen& pen) {
  SetColor(cr, pen.Color);
  cairo_set_line_width(cr, pen.Width);
  static const double dash[] = {3, 1.5};
  static const double dashDot[] = {6, 1.2, 0.6, 1.2};
  switch (pen.Dash) {
    // The context keeps its dash pattern between items, so a solid pen has to clear the one set
    // before it.
    case TLineDash::Solid: cairo_set_dash(cr, nullptr, 0, 0); break;
    case TLineDash::Dash: cairo_set_dash(cr, dash, 2, 0); break;
    case TLineDash::DashDot: cairo_set_dash(cr, dashDot, 4, 0); break;
  }
}

void SetFont(cairo_t* cr, const TReportFont& font) {
  cairo_select_font_face(cr, font.Name.c_str(), font.Italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         font.Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, font.Size * PointMm);
}

// Unhinted metrics: the same text widths on paper, on screen and when measuring.
void UseExactMetrics(cairo_t* cr) {
  std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(cairo_font_options_create(),
                                                                                      cairo_font_options_destroy);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options.get());
}

// The advance rather than the inked width: it counts blanks too, which TextLines needs when it
// measures a blank and a word together.
double Advance(cairo_t* cr, const std::string& utf8) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  return ext.x_advance;
}

void Draw(cairo_t* cr, const TTextItem& t) {
  if (t.Filled) {
    SetColor(cr, t.Fill);
    cairo_rectangle(cr, t.X, t.Y, t.W, t.H);
    cairo_fill(cr);
  }
  if (!t.Text.empty()) {
    // The clip holds for the text only. Restoring lifts it before the frame is stroked, since half
    // of the frame's width lies outside the rectangle.
    cairo_save(cr);
    cairo_rectangle(cr, t.X, t.Y, t.W, t.H);
    cairo_clip(cr);
    SetFont(cr, t.Font);
    SetColor(cr, t.Color);
    double inner = t.W - 2 * t.Padding;
    auto lines = TextLines(t.Text, t.Wrap, inner, [&](const std::string& s) { return Advance(cr, s); });
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // The line pitch is 1.2 times the font size: 10 pt gives 4.23 mm, and three lines a block of
    // 12.7 mm.
    double lineH = t.Font.Size * PointMm * 1.2;
    double block = lineH * lines.size();
    // Padding shifts the block at the top or bottom but not in the centre. A centred block higher
    // than the item starts above it, and the clip cuts it at both ends.
    double top = t.Valign == TVertAlign::Top      ? t.Y + t.Padding
                 : t.Valign == TVertAlign::Bottom ? t.Y + t.H - t.Padding - block
                                                  : t.Y + (t.H - block) / 2;
    // The baseline sits so that ascent and descent are centred in the line.
    double baseline = top + (lineH + fe.ascent - fe.descent) / 2;
    for (const auto& line : lines) {
      const std::string& utf8 = line;
      double w = Advance(cr, utf8);
      double x = t.Align == THorzAlign::Left    ? t.X + t.Padding
                 : t.Align == THorzAlign::Right ? t.X + t.W - t.Padding - w
                                                : t.X + (t.W - w) / 2;
      cairo_move_to(cr, x, baseline);
      cairo_show_text(cr, utf8.c_str());
      baseline += lineH;
    }
    cairo_restore(cr);
  }
  if (t.Frame.Any()) {
    SetPen(cr, t.FramePen);
    // The four sides are separate strokes without joins; square caps lengthen each by half the
    // pen's width, which fills the corners.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    auto side = [&](bool on, double x1, double y1, double x2, double y2) {
      if (!on) return;
      cairo_move_to(cr, x1, y1);
      cairo_line_to(cr, x2, y2);
      cairo_stroke(cr);
    };
    side(t.Frame.Left, t.X, t.Y, t.X, t.Y + t.H);
    side(t.Frame.Top, t.X, t.Y, t.X + t.W, t.Y);
    side(t.Frame.Right, t.X + t.W, t.Y, t.X + t.W, t.Y + t.H);
    side(t.Frame.Bottom, t.X, t.Y + t.H, t.X + t.W, t.Y + t.H);
    // SetPen leaves the cap alone, so without this the polylines and arcs that follow would get
    // longer ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  }
}

void Draw(cairo_t* cr, const TPolylineItem& p) {
  if (p.Points.size() < 2) return;
  cairo_move_to(cr, p.Points[0].X, p.Points[0].Y);
  for (size_t i = 1; i < p.Points.size(); ++i) cairo_line_to(cr, p.Points[i].X, p.Points[i].Y);
  if (p.Closed) cairo_close_path(cr);
  if (p.Filled) {
    SetColor(cr, p.Fill);
    // Keeps the path for the stroke below; a plain fill would clear it and leave no outline.
    cairo_fill_preserve(cr);
  }
  SetPen(cr, p.Pen);
  cairo_stroke(cr);
}

void Draw(cairo_t* cr, const TArcItem& a) {
  SetPen(cr, a.Pen);
  // Showing text leaves a current point behind, even after cairo_restore; without a new sub-path a
  // line would run from it to the arc's start.
  cairo_new_sub_path(cr);
  // Counter-clockwise on the page is the negative direction of cairo's y-down angles.
  double from = -a.Start * Rad, to = -(a.Start + a.Sweep) * Rad;
  // Start 0 and Sweep 90 run from 0 to -90 degrees, from the right of the circle to its top. The
  // call must match the sign of the sweep, because each one adds or takes off full turns until the
  // end lies in its own direction.
  if (a.Sweep >= 0) cairo_arc_negative(cr, a.Centre.X, a.Centre.Y, a.Radius, from, to);
  else cairo_arc(cr, a.Centre.X, a.Centre.Y, a.Radius, from, to);
  cairo_stroke(cr);
}

// Cairo objects keep their first error and ignore later drawing, so one check after a run of calls
// covers them all.
void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("Cannot make the report: ") + cairo_status_to_string(status));
}

}  // namespace

void RenderReportPage(cairo_t* cr, const TReportPage& page) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, page.Width, page.Height);
  cairo_fill(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  UseExactMetrics(cr);
  // Items are drawn in list order, later ones over earlier ones. A new item type needs its own
  // Draw overload, or this does not compile.
  for (const auto& item : page.Items) std::visit([&](const auto& i) { Draw(cr, i); }, item);
  cairo_restore(cr);
}

double CairoTextWidth(const TReportFont& font, const std::string& text) {
  // The one-pixel surface only supplies a context to measure with. It has no scale, so a font
  // sized in millimetres gives a width in millimetres.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  UseExactMetrics(cr.get());
  SetFont(cr.get(), font);
  return Advance(cr.get(), text);
}

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string ReportPdf(const TReportLayout& layout) {
  if (layout.Pages.empty()) throw std::runtime_error("Cannot make the report: the report is empty");
  const double ptPerMm = 1 / PointMm;
  std::string pdf;
  // The string is declared before the surface and so outlives it: cairo may still append bytes
  // while the surface is being destroyed, also after a throw.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, layout.Pages[0].Width * ptPerMm,
                                          layout.Pages[0].Height * ptPerMm),
      cairo_surface_destroy);
  Check(cairo_surface_status(surface.get()));
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  for (const auto& page : layout.Pages) {
    // Pages may differ in size, and the size has to be set before anything is drawn on the page.
    cairo_pdf_surface_set_size(surface.get(), page.Width * ptPerMm, page.Height * ptPerMm);
    // Saved and restored around each page so that the scales do not multiply from one page to the
    // next.
    cairo_save(cr.get());
    cairo_scale(cr.get(), ptPerMm, ptPerMm);
    RenderReportPage(cr.get(), page);
    cairo_restore(cr.get());
    cairo_show_page(cr.get());
  }
  // This finds errors from drawing; the check after finishing finds those from writing the file's
  // end.
  Check(cairo_status(cr.get()));
  cr.reset();
  // Only a finished surface has written its last bytes.
  cairo_surface_finish(surface.get());
  Check(cairo_surface_status(surface.get()));
  return pdf;
}
