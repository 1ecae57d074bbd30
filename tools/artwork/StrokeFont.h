#pragma once
// A slanted single-stroke lettering of the kind used on engineering drawings: Latin letters,
// digits, the Greek letters of strength formulas and the mathematical signs they need.
// Glyphs are designed on a grid with capital height 10 and x-height 7 above the baseline.
#include <cairo.h>

#include <string_view>

namespace artwork {

constexpr double CapHeight = 10, XHeight = 7, Descent = 3;

// Width of a text in grid units, including the gap after each glyph.
double TextUnits(std::u32string_view text);
// Strokes the text in the current source and line width; `scale` pixels per grid unit,
// (x, baseline) the start of the baseline.
void DrawText(cairo_t* cr, double x, double baseline, double scale, std::u32string_view text);

}  // namespace artwork
