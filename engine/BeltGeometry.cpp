#include "engine/BeltGeometry.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

long double ExactCentreDistance(long double d1, long double d2, long double pitchLength) {
  constexpr long double Pi = std::numbers::pi_v<long double>;
  constexpr long double NoRoot = std::numeric_limits<long double>::quiet_NaN();
  if (!std::isfinite(d1) || !std::isfinite(d2) || !std::isfinite(pitchLength)) return NoRoot;
  if (d2 < d1) std::swap(d1, d2);
  const long double r1 = d1 / 2, r2 = d2 / 2, delta = r2 - r1;
  auto excess = [&](long double a) {
    const long double wrap = delta == 0 ? 0 : 2 * delta * std::asin(delta / a);   // none on equal circles
    return 2 * std::sqrt(a * a - delta * delta) + Pi * (r1 + r2) + wrap - pitchLength;
  };
  // At a = Δ the line wraps the large circle whole: no shorter line closes around both.
  long double low = delta, high = std::max<long double>(2 * delta, pitchLength);
  if (!(excess(low) < 0) || !(excess(high) >= 0)) return NoRoot;
  // Bisection to the last bit of the extended type: the function is smooth and monotone, and the
  // length is far from any bound where Newton steps would need guarding.
  for (int step = 0; step < 200 && low < high; ++step) {
    const long double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    (excess(middle) < 0 ? low : high) = middle;
  }
  return std::fabs(excess(low)) <= std::fabs(excess(high)) ? low : high;
}
