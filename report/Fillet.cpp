/*
 * Turns the inner corners of an outline into short runs of points on a circle that touches both
 * legs. RoundedPath hands each inner corner and its two neighbours to RoundedCorner, which appends
 * to the shared output, so the points come out in path order.
 */
#include "report/Fillet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void RoundedCorner(TLocal before, TLocal at, TLocal after, double r, std::vector<TLocal>& out) {
  const auto unit = [](TLocal from, TLocal to) {
    const double x = to.Along - from.Along, y = to.Across - from.Across, n = std::hypot(x, y);
    return TLocal{x / n, y / n};
  };
  const TLocal u1 = unit(at, before), u2 = unit(at, after);
  const double cosine = std::clamp(u1.Along * u2.Along + u1.Across * u2.Across, -1.0, 1.0);
  const double half = std::acos(cosine) / 2;
  // A corner takes at most 49 % of its shorter leg, so the arcs at the two ends of a leg cannot
  // meet.
  const double room = std::min(std::hypot(before.Along - at.Along, before.Across - at.Across),
                               std::hypot(after.Along - at.Along, after.Across - at.Across)) * 0.49;
  // A straight or folded-back corner has no circle to fit; the negated tests also bring a NaN
  // radius here.
  if (!(r > 0) || !(half > 0) || half >= std::numbers::pi / 2) {
    out.push_back(at);
    return;
  }
  // For a right angle and r 2, t is 2; legs only 2 long cap t at 0.98 and the radius shrinks to
  // 0.98 with it, so the arc still ends on both legs.
  const double t = std::min(r / std::tan(half), room), radius = t * std::tan(half);
  const TLocal bisector = unit({0, 0}, {u1.Along + u2.Along, u1.Across + u2.Across});
  const TLocal centre{at.Along + bisector.Along * radius / std::sin(half), at.Across + bisector.Across * radius / std::sin(half)};
  const TLocal t1{at.Along + u1.Along * t, at.Across + u1.Across * t}, t2{at.Along + u2.Along * t, at.Across + u2.Across * t};
  const double a1 = std::atan2(t1.Across - centre.Across, t1.Along - centre.Along);
  // Brought within half a turn below, so the arc takes the short way between the touching points.
  double sweep = std::atan2(t2.Across - centre.Across, t2.Along - centre.Along) - a1;
  while (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
  while (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
  for (int k = 0; k <= FilletSteps; ++k) {
    const double angle = a1 + sweep * k / FilletSteps;
    out.push_back({centre.Along + radius * std::cos(angle), centre.Across + radius * std::sin(angle)});
  }
}

std::vector<TLocal> RoundedPath(const std::vector<TLocal>& path, const std::vector<double>& radii) {
  std::vector<TLocal> points;
  if (path.size() < 2) return path;
  points.push_back(path.front());
  // radii is indexed like path, so radii[0] is present but not read.
  for (std::size_t i = 1; i + 1 < path.size(); ++i) RoundedCorner(path[i - 1], path[i], path[i + 1], radii[i], points);
  points.push_back(path.back());
  return points;
}
