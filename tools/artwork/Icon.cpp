// The window's icon: the two wheels of the main picture, filled, small.
#include "tools/artwork/Gear.h"
#include "tools/artwork/Pictures.h"
#include "tools/artwork/Sketch.h"

namespace artwork {
namespace {

// Rows of colour letters: '.' the see-through Fuchsia, r red, b blue.
TIndexImage PixelArt(const std::vector<std::string>& rows) {
  return FromPixelArt(rows, ".rb", {Fuchsia, Red, Blue});
}

void FilledWheel(TSketch& s, const TGear& g, TPen fill, TPen edge, double bore) {
  const auto outline = GearOutline(g);
  cairo_t* cr = s.Cr();
  cairo_move_to(cr, outline.front().first, outline.front().second);
  for (const auto& [x, y] : outline) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
  s.Colour(fill);
  cairo_fill_preserve(cr);
  s.Pen(edge, 1);
  cairo_stroke(cr);
  s.Colour(Fuchsia);
  s.Disc(g.CentreX, g.CentreY, bore);
  s.Pen(edge, 1);
  s.Circle(g.CentreX, g.CentreY, bore);
}

TIndexImage Wheels() {
  TSketch s(32, 32, Fuchsia);
  TGear big{12, 20, 2, 10, 0.3};
  TGear small{23.3, 8.7, 2, 6, 0};
  small.Phase = MeshingPhase(big, small);
  FilledWheel(s, big, Red, Maroon, 3.2);
  FilledWheel(s, small, Blue, Navy, 2);
  return s.Pixels();
}

// Too small for drawn teeth: set pixel by pixel.
TIndexImage SmallWheels() {
  return PixelArt({
      ".........b..b..b",
      "..........bbbbb.",
      "..........bb.bb.",
      ".........bb...bb",
      "..........bb.bb.",
      "....rrr...bbbbb.",
      ".rr.rrr.rb..b..b",
      ".rrrrrrrrr......",
      "..rrrrrrr.......",
      "rrrr...rrrr.....",
      "rrrr...rrrr.....",
      "rrrr...rrrr.....",
      "..rrrrrrr.......",
      ".rrrrrrrrr......",
      ".rr.rrr.rr......",
      "....rrr.........",
  });
}

}  // namespace

std::vector<TIndexImage> MainIcons() { return {Wheels(), SmallWheels()}; }

}  // namespace artwork
