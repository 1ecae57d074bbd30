#include "tools/artwork/Gear.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {
namespace {

constexpr double PressureAngle = 20 * std::numbers::pi / 180;
double Involute(double a) { return std::tan(a) - a; }

}  // namespace

std::vector<std::pair<double, double>> GearOutline(const TGear& g) {
  const double rp = g.PitchRadius(), rb = rp * std::cos(PressureAngle), ra = g.TipRadius(), rf = g.RootRadius();
  // A little backlash, so meshing flanks do not run into each other.
  const double pitchHalf = 0.94 * std::numbers::pi / (2 * g.Teeth);
  // Half the angular thickness of a tooth at radius r (measured from its centre line).
  auto halfAngle = [&](double r) {
    const double rr = std::max(r, rb);
    return pitchHalf + Involute(PressureAngle) - Involute(std::acos(rb / rr));
  };
  std::vector<std::pair<double, double>> points;
  auto put = [&](double r, double a) { points.emplace_back(g.CentreX + r * std::cos(a), g.CentreY + r * std::sin(a)); };
  constexpr int FlankSteps = 8, TipSteps = 3, RootSteps = 4;
  const double start = std::max(rf, rb);
  for (int k = 0; k < g.Teeth; ++k) {
    const double c = g.Phase + 2 * std::numbers::pi * k / g.Teeth;
    put(rf, c - halfAngle(start));
    for (int i = 0; i <= FlankSteps; ++i) {
      const double r = start + (ra - start) * i / FlankSteps;
      put(r, c - halfAngle(r));
    }
    for (int i = 1; i < TipSteps; ++i) put(ra, c - halfAngle(ra) + 2 * halfAngle(ra) * i / TipSteps);
    for (int i = FlankSteps; i >= 0; --i) {
      const double r = start + (ra - start) * i / FlankSteps;
      put(r, c + halfAngle(r));
    }
    put(rf, c + halfAngle(start));
    const double next = c + 2 * std::numbers::pi / g.Teeth;
    for (int i = 1; i < RootSteps; ++i) {
      const double from = c + halfAngle(start), to = next - halfAngle(start);
      put(rf, from + (to - from) * i / RootSteps);
    }
  }
  return points;
}

double MeshingPhase(const TGear& driver, const TGear& driven) {
  const double line = std::atan2(driven.CentreY - driver.CentreY, driven.CentreX - driver.CentreX);
  // Bring a tooth of the driver onto the line of centres: how far its nearest tooth is turned from it.
  const double pitch1 = 2 * std::numbers::pi / driver.Teeth;
  const double offset = std::remainder(line - driver.Phase, pitch1);
  // The wheels roll on each other: a turn of the driver by offset turns the driven one back by
  // offset * z1 / z2; the driven wheel shows a gap (half a pitch) towards the driver.
  return line + std::numbers::pi + std::numbers::pi / driven.Teeth + offset * driver.Teeth / driven.Teeth;
}

}  // namespace artwork
