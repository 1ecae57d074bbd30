/*
 * Draws on an in-memory cairo surface and converts the result to palette indices. Colour, Pen,
 * DashDot and Dashed change state that lasts until the next such call, while Line, Circle and Disc
 * paint at once and leave no path behind. Pixels may be called at any point to read what has been
 * drawn so far.
 */
#include "tools/artwork/Sketch.h"

#include <numbers>
#include <cmath>
#include <cstdint>

namespace artwork {

// FCr is made from FSurface, so the class must declare FSurface first. Antialiasing is off to keep
// blended edge shades out of the sixteen-colour result.
TSketch::TSketch(int width, int height, TPen background)
    : FSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), FCr(cairo_create(FSurface.get())) {
  cairo_set_antialias(Cr(), CAIRO_ANTIALIAS_NONE);
  cairo_set_line_cap(Cr(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(Cr(), CAIRO_LINE_JOIN_ROUND);
  Colour(background);
  cairo_paint(Cr());
}

void TSketch::Colour(TPen colour) {
  const TRgb& c = Palette[colour];
  cairo_set_source_rgb(Cr(), c.R / 255.0, c.G / 255.0, c.B / 255.0);
}

void TSketch::Pen(TPen colour, double width) {
  Colour(colour);
  cairo_set_line_width(Cr(), width);
}

void TSketch::DashDot(double scale) {
  const double dashes[] = {12 * scale, 3 * scale, 2 * scale, 3 * scale};
  // Round caps would lengthen each dash at both ends and eat into the short gaps.
  cairo_set_line_cap(Cr(), CAIRO_LINE_CAP_BUTT);
  cairo_set_dash(Cr(), dashes, 4, 0);
}

void TSketch::Dashed(double scale) {
  const double dashes[] = {4 * scale, 3 * scale};
  cairo_set_line_cap(Cr(), CAIRO_LINE_CAP_BUTT);
  cairo_set_dash(Cr(), dashes, 2, 0);
}

// Also brings back the round caps that the dash patterns replaced.
void TSketch::Solid() {
  cairo_set_dash(Cr(), nullptr, 0, 0);
  cairo_set_line_cap(Cr(), CAIRO_LINE_CAP_ROUND);
}

void TSketch::Line(double x1, double y1, double x2, double y2) {
  cairo_move_to(Cr(), x1, y1);
  cairo_line_to(Cr(), x2, y2);
  cairo_stroke(Cr());
}

void TSketch::Circle(double cx, double cy, double r) {
  // Without this, cairo_arc would draw a line from any current point to the circle's start.
  cairo_new_sub_path(Cr());
  cairo_arc(Cr(), cx, cy, r, 0, 2 * std::numbers::pi);
  cairo_stroke(Cr());
}

void TSketch::Disc(double cx, double cy, double r) {
  cairo_new_sub_path(Cr());
  cairo_arc(Cr(), cx, cy, r, 0, 2 * std::numbers::pi);
  cairo_fill(Cr());
}

TIndexImage TSketch::Pixels() const {
  // Cairo requires pending drawing to be flushed before the memory is read directly.
  cairo_surface_flush(FSurface.get());
  const int w = cairo_image_surface_get_width(FSurface.get()), h = cairo_image_surface_get_height(FSurface.get());
  const int stride = cairo_image_surface_get_stride(FSurface.get());
  const unsigned char* data = cairo_image_surface_get_data(FSurface.get());
  TIndexImage image(w, h, White);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // RGB24 keeps each pixel in a native 32-bit word with red in bits 16 to 23, so shifts work
      // on either byte order.
      const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      int best = 0, bestDistance = 1 << 30;
      for (int i = 0; i < 16; ++i) {
        const int dr = r - Palette[std::size_t(i)].R, dg = g - Palette[std::size_t(i)].G,
                  db = b - Palette[std::size_t(i)].B;
        const int d = dr * dr + dg * dg + db * db;
        // Picks the nearest colour, the lower index on a tie: (200, 200, 200) is 192 from Silver
        // and 9075 from White, so it becomes Silver.
        if (d < bestDistance) bestDistance = d, best = i;
      }
      image.At(x, y) = std::uint8_t(best);
    }
  return image;
}

}  // namespace artwork
