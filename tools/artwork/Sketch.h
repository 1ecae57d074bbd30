#pragma once
// A cairo drawing surface without anti-aliasing, so every pixel keeps one of the sixteen colours.
#include <cairo.h>

#include <memory>

#include "tools/artwork/IndexImage.h"

namespace artwork {

class TSketch {
 public:
  TSketch(int width, int height, TPen background);
  cairo_t* Cr() const { return FCr.get(); }
  void Pen(TPen colour, double width);
  void Colour(TPen colour);
  // Dash-dot centre lines and dashed hidden lines; Solid ends them.
  void DashDot(double scale = 1.0);
  void Dashed(double scale = 1.0);
  void Solid();
  void Line(double x1, double y1, double x2, double y2);
  void Circle(double cx, double cy, double r);          // outline in the current pen
  void Disc(double cx, double cy, double r);            // filled
  TIndexImage Pixels() const;                           // nearest palette colour of every pixel

 private:
  struct TSurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct TCrFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
  };
  std::unique_ptr<cairo_surface_t, TSurfaceFree> FSurface;
  std::unique_ptr<cairo_t, TCrFree> FCr;
};

}  // namespace artwork
