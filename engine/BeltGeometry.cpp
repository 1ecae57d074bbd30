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
  // The excess grows with a and so does its slope, 2·√(a² − Δ²)/a: Newton steps from the high end
  // fall towards the root from above, a handful of them to the last bits of the extended type (a
  // calculation lists thousands of belts). Each keeps the root between low and high: a step that
  // rounding took past it becomes the low end, and one that no longer moves ends the steps.
  long double highExcess = excess(high);
  for (int step = 0; step < 100 && highExcess > 0; ++step) {
    const long double next = high - highExcess * high / (2 * std::sqrt(high * high - delta * delta));
    if (!(next < high) || !(next > low)) break;
    const long double nextExcess = excess(next);
    if (nextExcess < 0) {
      low = next;
      break;
    }
    high = next, highExcess = nextExcess;
  }
  // Newton stops a few units of the last place above the root; bisection closes what is left (the
  // whole bracket, only slower, should the low end below them not hold).
  const long double below = high - 8 * high * std::numeric_limits<long double>::epsilon();
  if (below > low && excess(below) < 0) low = below;
  for (int step = 0; step < 200 && low < high; ++step) {
    const long double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    (excess(middle) < 0 ? low : high) = middle;
  }
  return std::fabs(excess(low)) <= std::fabs(excess(high)) ? low : high;
}
