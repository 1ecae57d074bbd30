/*
 * Builds formulas from nested boxes: each function measures its parts at once and returns a box
 * whose Draw closure paints them later at a given left edge and baseline. Sizes pass outward from
 * the letters, while positions pass inward when the outermost Draw calls those of its parts. The
 * closures hold copies of the parts, so a box may outlive its arguments. Fraction bars and root
 * signs use the pen already set in the cairo context.
 */
#include "tools/artwork/Formula.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artwork/StrokeFont.h"

namespace artwork {
namespace {
constexpr double IndexScale = 0.75;
constexpr double MathAxis = 3.7;   // grid units above the baseline: the fraction bar and the minus sign
}

TBox Text(std::u32string_view text, double scale) {
  // The view may point at text that is gone when Draw runs, so the closure keeps its own string.
  std::u32string copy(text);
  return {(TextUnits(text) - 1.5) * scale, CapHeight * scale, (copy.find_first_of(U"()[]β/,") != std::u32string::npos ? Descent : 0) * scale,
          [copy, scale](cairo_t* cr, double x, double baseline) { DrawText(cr, x, baseline, scale, copy); }};
}

TBox Row(const std::vector<TBox>& parts, double space) {
  TBox row;
  for (const TBox& p : parts) {
    row.Ascent = std::max(row.Ascent, p.Ascent);
    row.Descent = std::max(row.Descent, p.Descent);
  }
  // Space goes between parts only: widths 10 and 6 with space 2 give 18.
  for (std::size_t i = 0; i < parts.size(); ++i) row.Width += parts[i].Width + (i ? space : 0);
  row.Draw = [parts, space](cairo_t* cr, double x, double baseline) {
    for (const TBox& p : parts) {
      p.Draw(cr, x, baseline);
      x += p.Width + space;
    }
  };
  return row;
}

TBox Sub(const TBox& base, std::u32string_view index, double scale) {
  const TBox sub = Text(index, scale * IndexScale);
  const double drop = 3 * scale;
  return {base.Width + 0.8 * scale + sub.Width, base.Ascent, std::max(base.Descent, drop + sub.Descent),
          [base, sub, drop, scale](cairo_t* cr, double x, double baseline) {
            base.Draw(cr, x, baseline);
            // y grows downward, so adding drop lowers the index. At scale 1 the gap before it
            // shrinks from 0.8 to 0.05.
            sub.Draw(cr, x + base.Width + 0.8 * scale - drop * 0.25, baseline + drop);
          }};
}

TBox Frac(const TBox& numerator, const TBox& denominator, double scale) {
  const double width = std::max(numerator.Width, denominator.Width) + 3 * scale;
  const double axis = MathAxis * scale, gap = 2 * scale;
  return {width, axis + gap + numerator.Descent + numerator.Ascent, denominator.Ascent + gap - axis + denominator.Descent,
          [=](cairo_t* cr, double x, double baseline) {
            // The half pixel centres a thin bar on one pixel row: baseline 30 at scale 1 gives
            // round(26.3) + 0.5 = 26.5.
            const double bar = std::round(baseline - axis) + 0.5;
            numerator.Draw(cr, x + (width - numerator.Width) / 2, bar - gap - numerator.Descent);
            denominator.Draw(cr, x + (width - denominator.Width) / 2, bar + gap + denominator.Ascent);
            cairo_move_to(cr, x, bar);
            cairo_line_to(cr, x + width, bar);
            cairo_stroke(cr);
          }};
}

TBox Root(const TBox& radicand, double scale) {
  const double sign = 6 * scale, top = radicand.Ascent + 2 * scale;
  // The extra 2 * scale is one unit before the sign and one of overline past the radicand.
  return {sign + radicand.Width + 2 * scale, top + 1, radicand.Descent + scale,
          [=](cairo_t* cr, double x0, double baseline) {
            const double x = x0 + scale;
            const double overline = std::round(baseline - top) + 0.5;
            cairo_move_to(cr, x, baseline - radicand.Ascent * 0.4);
            cairo_line_to(cr, x + 3 * scale, baseline + radicand.Descent);
            cairo_line_to(cr, x + sign - scale, overline);
            cairo_line_to(cr, x + sign + radicand.Width + scale, overline);
            cairo_stroke(cr);
            radicand.Draw(cr, x + sign, baseline);
          }};
}

}  // namespace artwork
