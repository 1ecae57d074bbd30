/*
 * Turns text into pen strokes: each character is looked up in a table of stroke descriptions, its
 * description is expanded into polylines on the design grid, and the points are slanted, scaled
 * and flipped to cairo's downward y axis. Measuring and drawing take the same glyph widths and the
 * same gap, so a text can be measured first and placed afterwards. The table is built once and
 * shared by both. A character without an entry raises an exception in either.
 */
#include "tools/artwork/StrokeFont.h"

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace artwork {
namespace {

// Sideways shift per unit of height: a point at height 10 moves 2.5 units right, one on the
// baseline stays put, and one below it moves left.
constexpr double Slant = 0.25;   // the lettering leans at about 75 degrees
// Grid units added after each glyph, the last one too. A caller that centres a text by its
// measured width therefore centres this trailing gap with it.
constexpr double Gap = 2;

// One character on the design grid. Elements of a stroke are separated by spaces and joined in
// order, an arc included: its first point is linked by a straight line to the point before it.
struct TGlyph {
  double Width;
  const char* Strokes;   // strokes split by ';'; each a chain of points "x,y" and arcs "a cx,cy,rx,ry,from,to" (degrees)
};

// Built on the first call and kept for the rest of the program, so references into it stay valid.
// Keys are Unicode code points: the minus sign has an entry of its own, and the ASCII hyphen has
// none.
const std::map<char32_t, TGlyph>& Glyphs() {
  static const std::map<char32_t, TGlyph> glyphs{
      {U' ', {2.5, ""}},
      {U'0', {6, "a3,5,3,5,0,360"}},
      {U'1', {4, "0.5,7.5 3.5,10 3.5,0"}},
      {U'2', {6, "a3,7,3,3,160,-35 0,0 6,0"}},
      {U'3', {6, "a3,7.6,2.7,2.4,150,-90 a3,2.8,3,2.8,90,-150"}},
      {U'4', {6.5, "4.7,0 4.7,10 0,3 6.5,3"}},
      {U'5', {6, "5.6,10 1.2,10 0.6,5.6 a3,3.2,3,3.2,125,-150"}},
      {U'6', {6, "a3,5,3,5,65,195;a3,3,3,3,0,360"}},
      {U'7', {6, "0,10 6,10 1.8,0"}},
      {U'8', {6, "a3,7.6,2.6,2.4,0,360;a3,2.6,3,2.6,0,360"}},
      {U'9', {6, "a3,7,3,3,0,360;a3,5,3,5,15,-115"}},
      {U'A', {7, "0,0 3.5,10 7,0;1.2,3.5 5.8,3.5"}},
      {U'D', {6.5, "0,0 0,10 2.5,10 a2.5,5,4,5,90,-90 0,0"}},
      {U'E', {6, "6,10 0,10 0,0 6,0;0,5 4.8,5"}},
      {U'F', {6, "6,10 0,10 0,0;0,5 4.8,5"}},
      {U'H', {6.5, "0,0 0,10;6.5,0 6.5,10;0,5 6.5,5"}},
      {U'K', {6.5, "0,0 0,10;6.5,10 0,3.5;2.2,5.7 6.5,0"}},
      {U'M', {8, "0,0 0,10 4,1.5 8,10 8,0"}},
      {U'N', {6.5, "0,0 0,10 6.5,0 6.5,10"}},
      {U'P', {6, "0,0 0,10 3.5,10 a3.5,7.5,2.5,2.5,90,-90 0,5"}},
      {U'T', {7, "0,10 7,10;3.5,10 3.5,0"}},
      {U'Y', {7, "0,10 3.5,5 7,10;3.5,5 3.5,0"}},
      {U'Z', {6.5, "0,10 6.5,10 0,0 6.5,0"}},
      {U'a', {5.5, "a2.75,3.5,2.75,3.5,0,360;5.5,7 5.5,0"}},
      {U'b', {5.5, "0,10 0,0;a2.75,3.5,2.75,3.5,0,360"}},
      {U'd', {5.5, "a2.75,3.5,2.75,3.5,0,360;5.5,10 5.5,0"}},
      {U'f', {4, "a3.3,8.6,1.5,1.4,10,180 1.8,0;0,6.5 4,6.5"}},
      {U'k', {5, "0,0 0,10;5,7 0,2.5;1.7,4.1 5,0"}},
      {U'm', {8, "0,0 0,7;0,4.8 a2,5.2,2,1.8,180,0 4,0;4,5.2 a6,5.2,2,1.8,180,0 8,0"}},
      {U'n', {5.5, "0,0 0,7;0,4.8 a2.75,5,2.75,2,180,0 5.5,0"}},
      {U'r', {4.5, "0,0 0,7;0,4.5 a3.2,4.3,3.2,2.7,180,60"}},
      {U't', {4, "1.8,9.5 1.8,1 a3.1,1,1.3,1,180,310;0,7 4,7"}},
      {U'u', {5.5, "0,7 0,2 a2.75,2,2.75,2,180,360;5.5,7 5.5,0"}},
      {U'w', {8, "0,7 2,0 4,5 6,0 8,7"}},
      {U'z', {5.5, "0,7 5.5,7 0,0 5.5,0"}},
      {U'σ', {7, "a3,3.5,3,3.5,0,360;3,7 7,7"}},
      {U'ε', {5.5, "a3,5.3,2.5,1.7,20,270 a3,1.8,3,1.8,90,-25"}},
      {U'β', {5.5, "0,-3 0,8 a2.5,8,2.5,2,180,-90 a2.6,3,2.9,3,90,-125"}},
      {U'π', {7, "0,7 7,7;2,7 1.5,0;5,7 5.2,0"}},
      {U'=', {6, "0,2.3 6,2.3;0,5 6,5"}},
      {U'+', {6, "3,0.7 3,6.7;0,3.7 6,3.7"}},
      {U'−', {6, "0,3.7 6,3.7"}},
      {U'±', {6, "3,2 3,7.7;0,4.8 6,4.8;0,0.5 6,0.5"}},
      {U'≤', {6, "6,8.8 0,5.8 6,2.8;0,0.6 6,0.6"}},
      {U'≥', {6, "0,8.8 6,5.8 0,2.8;0,0.6 6,0.6"}},
      {U'(', {3, "a4.2,3.5,3.8,7,110,250"}},
      {U')', {3, "a-1.2,3.5,3.8,7,70,-70"}},
      {U'[', {2.8, "2.8,10 0.3,10 0.3,-2.5 2.8,-2.5"}},
      {U']', {2.8, "0,10 2.5,10 2.5,-2.5 0,-2.5"}},
      {U'/', {5, "0,-2 5,10"}},
      {U',', {1.5, "1,0.5 0,-2"}},
      {U'.', {1, "a0.5,0.5,0.4,0.4,0,360"}},
      {U'·', {1, "a0.5,3.7,0.4,0.4,0,360"}},
      {U'°', {3, "a1.5,8.5,1.5,1.5,0,360"}},
      {U'Ø', {7, "a3.5,5,3.5,5,0,360;-0.5,-0.5 7.5,10.5"}},
  };
  return glyphs;
}

// Throws std::invalid_argument instead of skipping the character, so a text with an unsupported
// letter can't come out silently shortened.
const TGlyph& GlyphOf(char32_t c) {
  const auto found = Glyphs().find(c);
  if (found == Glyphs().end()) throw std::invalid_argument("no glyph for U+" + std::to_string(unsigned(c)));
  return found->second;
}

// An empty text gives no values; a part that does not begin with a number makes std::stod throw.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> values;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) values.push_back(std::stod(part));
  return values;
}

// The glyph's strokes as polylines in grid units.
std::vector<std::vector<std::pair<double, double>>> Polylines(const TGlyph& glyph) {
  std::vector<std::vector<std::pair<double, double>>> lines;
  std::stringstream strokes(glyph.Strokes);
  // The empty description of the space yields no stroke at all, so that glyph only moves the pen
  // position on.
  for (std::string stroke; std::getline(strokes, stroke, ';');) {
    auto& line = lines.emplace_back();
    std::stringstream elements(stroke);
    for (std::string element; elements >> element;) {
      if (element[0] != 'a') {
        const auto xy = Numbers(element);
        line.emplace_back(xy.at(0), xy.at(1));
        continue;
      }
      // Reading elements 4 and 5 with at() rejects an arc with too few numbers before the
      // unchecked v[0] to v[3] below are used.
      const auto v = Numbers(element.substr(1));
      const double from = v.at(4), to = v.at(5);
      // Steps of about 12 degrees: a full circle gets 360 / 12 = 30 chords, an arc from 160 to -35
      // spans 195 degrees and gets 16. The minimum of 2 keeps a short arc from collapsing into one
      // straight chord.
      const int steps = std::max(2, int(std::abs(to - from) / 12));
      // Both ends are included, so the arc meets its neighbours exactly. In D the arc starts at
      // 2.5,10, the point just before it, and ends at 2.5,0, from where the line to 0,0 closes the
      // letter.
      for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        line.emplace_back(v[0] + v[2] * std::cos(a), v[1] + v[3] * std::sin(a));
      }
    }
  }
  return lines;
}

}  // namespace

double TextUnits(std::u32string_view text) {
  double units = 0;
  for (char32_t c : text) units += GlyphOf(c).Width + Gap;
  return units;
}

// Glyphs are stroked as they are reached, so when a later character has no glyph the ones before
// it are already on the surface.
void DrawText(cairo_t* cr, double x, double baseline, double scale, std::u32string_view text) {
  for (char32_t c : text) {
    const TGlyph& glyph = GlyphOf(c);
    for (const auto& line : Polylines(glyph)) {
      for (std::size_t i = 0; i < line.size(); ++i) {
        // With x 100, baseline 50 and scale 2, the top of A at 3.5,10 lands at 100 + (3.5 + 2.5) *
        // 2 = 112 and 50 - 20 = 30.
        const double px = x + (line[i].first + line[i].second * Slant) * scale, py = baseline - line[i].second * scale;
        i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
      }
      // Stroking also clears cairo's current path, so the next polyline starts afresh.
      cairo_stroke(cr);
    }
    x += (glyph.Width + Gap) * scale;
  }
}

}  // namespace artwork
