/*
 * Lays the teeth of a belt evenly along the closed pitch line around two pulleys, the small one
 * centred at the origin and the large one at (A, 0). The path turns a distance along the belt into
 * a point with two directions, and one tooth outline, rounded once in local coordinates, is placed
 * at each such frame. The first tooth sits on a groove axis of the small pulley, and the result
 * also carries one groove axis angle per pulley.
 */
#include "report/BeltTeeth.h"

#include <cmath>
#include <numbers>

#include "report/Fillet.h"

namespace {

constexpr double Deg = 180 / std::numbers::pi;

// Along and Inward are unit vectors, Inward being Along turned 90 degrees to the left, since the
// path runs counter-clockwise.
struct TFrame {
  TDrivePoint At;          // on the pitch line
  TDrivePoint Along;       // the belt's direction
  TDrivePoint Inward;      // towards the pulleys
};

// The pitch line as one closed path, counter-clockwise: the small pulley's arc from its upper tangent
// point, the lower run, the large pulley's arc, the upper run back.
class TPitchPath {
 public:
  // Needs a > |r2 - r1|, or the root and arcsine fail. Beta is the tilt of the straight runs in
  // degrees: radii 10 and 20 at distance 20 give Beta 30, arcs of 120 and 240 degrees, and runs of
  // 17.32.
  TPitchPath(double r1, double r2, double a) : R1(r1), R2(r2), A(a) {
    Beta = std::asin((r2 - r1) / a) * Deg;
    Arc1 = R1 * (180 - 2 * Beta) / Deg;
    Run = std::sqrt(a * a - (r2 - r1) * (r2 - r1));
    Arc2 = R2 * (180 + 2 * Beta) / Deg;
  }
  double Length() const { return Arc1 + Run + Arc2 + Run; }
  double SmallArcStart() const { return 90 + Beta; }
  // Degrees around the large pulley where the path is s along, on its arc.
  double LargeAngleAt(double s) const { return 270 - Beta + (s - Arc1 - Run) / R2 * Deg; }
  bool OnLargeArc(double s) const { return s >= Arc1 + Run && s < Arc1 + Run + Arc2; }

  // Expects s from 0 up to Length(); each passed section is subtracted, so s is then measured from
  // the start of the next.
  TFrame At(double s) const {
    if (s < Arc1) return ArcFrame({0, 0}, R1, SmallArcStart() + s / R1 * Deg);
    s -= Arc1;
    if (s < Run) return RunFrame(Polar({0, 0}, R1, 270 - Beta), Polar({A, 0}, R2, 270 - Beta), s);
    s -= Run;
    if (s < Arc2) return ArcFrame({A, 0}, R2, 270 - Beta + s / R2 * Deg);
    s -= Arc2;
    return RunFrame(Polar({A, 0}, R2, 90 + Beta), Polar({0, 0}, R1, 90 + Beta), s);
  }

 private:
  static TDrivePoint Polar(TDrivePoint c, double r, double degrees) {
    return {c.X + r * std::cos(degrees / Deg), c.Y + r * std::sin(degrees / Deg)};
  }
  static TFrame ArcFrame(TDrivePoint c, double r, double degrees) {
    const double t = degrees / Deg;
    return {Polar(c, r, degrees), {-std::sin(t), std::cos(t)}, {-std::cos(t), -std::sin(t)}};
  }
  static TFrame RunFrame(TDrivePoint from, TDrivePoint to, double s) {
    const double dx = to.X - from.X, dy = to.Y - from.Y, n = std::hypot(dx, dy);
    const TDrivePoint u{dx / n, dy / n};
    return {{from.X + u.X * s, from.Y + u.Y * s}, u, {-u.Y, u.X}};
  }

  double R1, R2, A, Beta = 0, Arc1 = 0, Run = 0, Arc2 = 0;
};

// NaN and infinity fail as well as zero and negatives.
bool Positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

TBeltTeeth BeltTeeth(const TDriveSpec& s) {
  TBeltTeeth teeth;
  const double r1 = s.Small.D / 2, r2 = s.Large.D / 2;
  // Each flank leans by half the tooth angle: width 10, height 2 and 40 degrees leave a tip of
  // about 8.54. Flanks that meet before the tip give no teeth.
  const double tipWidth = s.ToothWidth - 2 * s.ToothHeight * std::tan(s.ToothAngle / 2 / Deg);
  if (!s.TeethDrawn || s.Zp < 1 || s.Small.Z < 1 || s.Large.Z < 1 || !Positive(s.ToothWidth) || !Positive(s.ToothHeight) ||
      !(s.Sigma >= 0) || !Positive(tipWidth) || !(Positive(r1) && Positive(r2) && s.A > std::abs(r2 - r1)))
    return teeth;
  const TPitchPath path(r1, r2, s.A);
  // Dividing the real path length by the tooth count closes the belt without a gap.
  const double length = path.Length(), pitch = length / s.Zp;
  // The first groove axis of the small pulley inside its arc, and the path there.
  const double step1 = 360.0 / s.Small.Z;
  // Axes are counted from 90 degrees in groove steps, and the first not before the arc's start is
  // taken: with Beta 30 and 20 grooves, the start is 120 and the axis 126.
  const double axis1 = 90 + step1 * std::ceil((path.SmallArcStart() - 90) / step1);
  const double start = r1 * (axis1 - path.SmallArcStart()) / Deg;
  teeth.SmallGrooveAxis = axis1;
  bool largeAxisFound = false;

  const double root = s.Sigma, tip = s.Sigma + s.ToothHeight, half = s.ToothWidth / 2, edge = half / 2;
  // Along is the depth from the pitch line, Across the position along the belt; the ends reach a
  // quarter of the tooth width past each flank.
  const std::vector<TLocal> outline = {{root, -half - edge}, {root, -half},     {tip, -tipWidth / 2},
                                       {tip, tipWidth / 2},  {root, half},      {root, half + edge}};
  // One radius per outline point, in the same order.
  const std::vector<double> radii = {0, s.ToothRootRadius, s.ToothTipRadius, s.ToothTipRadius,
                                     s.ToothRootRadius, 0};
  const std::vector<TLocal> rounded = RoundedPath(outline, radii);
  for (int k = 0; k < s.Zp; ++k) {
    // The offset of the first tooth can carry later ones past the end of the path, so they wrap to
    // its beginning.
    const double at = std::fmod(start + k * pitch, length);
    if (!largeAxisFound && path.OnLargeArc(at)) {
      teeth.LargeGrooveAxis = path.LargeAngleAt(at);
      largeAxisFound = true;
    }
    const TFrame f = path.At(at);
    TDrivePolyline tooth;
    for (const TLocal& p : rounded)
      tooth.Points.push_back({f.At.X + f.Inward.X * p.Along + f.Along.X * p.Across,
                              f.At.Y + f.Inward.Y * p.Along + f.Along.Y * p.Across});
    teeth.Teeth.push_back(std::move(tooth));
  }
  return teeth;
}
