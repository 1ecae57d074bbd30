#pragma once
// Typesetting of small formulas in the stroke lettering: rows, subscripts, fractions and roots.
#include <cairo.h>

#include <functional>
#include <string_view>
#include <vector>

namespace artwork {

struct TBox {
  double Width = 0, Ascent = 0, Descent = 0;   // pixels around the baseline
  std::function<void(cairo_t*, double x, double baseline)> Draw;
};

TBox Text(std::u32string_view text, double scale);
TBox Row(const std::vector<TBox>& parts, double space = 0);
TBox Sub(const TBox& base, std::u32string_view index, double scale);   // index in smaller letters
TBox Frac(const TBox& numerator, const TBox& denominator, double scale);
TBox Root(const TBox& radicand, double scale);

}  // namespace artwork
