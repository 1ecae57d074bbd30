// The drawing model of a drive measured against the calculation's own method: straight runs tangent
// to both pitch circles, the pitch line's length against zp·p, the wrap angle against the table's
// ALFA, Z grooves on each pulley; the sheet leaves out what cannot be seen, the whole drawing not.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

#include "report/DriveModel.h"

namespace {

constexpr double kPi = std::numbers::pi, kDeg = 180 / std::numbers::pi;

// A drive computed here as the calculation does it: a = p/4·(s + √(s² − 8e²)) for zp teeth.
struct TMethodDrive {
  double m;
  int z1, z2, zp;
  double Pitch() const { return kPi * m; }
  double A() const {
    const double s = zp - (z1 + z2) / 2.0, e = (z2 - z1) / 2.0 / kPi;
    return Pitch() / 4 * (s + std::sqrt(s * s - 8 * e * e));
  }
  // The table's wrap angle: 180 − 57·(D2 − D1)/a.
  double Alfa() const { return 180 - 57 * (z2 - z1) * m / A(); }
  TDriveSpec Spec(double depth = 0) const {
    TDriveSpec s;
    const double da1 = z1 * m - 1.6, da2 = z2 * m - 1.6;
    s.small = {z1, z1 * m, da1, depth > 0 ? da1 - 2 * depth : 0};
    s.large = {z2, z2 * m, da2, depth > 0 ? da2 - 2 * depth : 0};
    s.a = A();
    s.module = m, s.pitch = Pitch(), s.zp = zp;
    return s;
  }
};

// Module 1 to 10, ratios 1 to 5, short and long belts.
const TMethodDrive kDrives[] = {{1, 14, 28, 100}, {2, 20, 50, 90}, {4, 20, 50, 80},  {4, 20, 50, 250},
                                {5, 16, 16, 60},  {7, 18, 90, 120}, {10, 24, 72, 110}, {3, 12, 60, 80}};

double Distance(TDrivePoint a, TDrivePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
double LineDistance(TDrivePoint p, const TDriveLine& l) {
  return std::abs((l.b.x - l.a.x) * (l.a.y - p.y) - (l.a.x - p.x) * (l.b.y - l.a.y)) / Distance(l.a, l.b);
}
template <class T>
std::vector<T> Shapes(const TDriveModel& model, TDrivePart part) {
  std::vector<T> found;
  for (const auto& e : model.entities)
    if (e.part == part)
      if (auto* s = std::get_if<T>(&e.shape)) found.push_back(*s);
  return found;
}

TEST(DriveModel, RunsAreTangentToBothPitchCirclesAndTheArcsCloseTheLoop) {
  for (const auto& drive : kDrives) {
    SCOPED_TRACE(drive.zp);
    const TDriveModel model = BuildDriveModel(drive.Spec());
    ASSERT_TRUE(model.drawn);
    const auto runs = Shapes<TDriveLine>(model, TDrivePart::BeltPitchLine);
    const auto arcs = Shapes<TDriveArc>(model, TDrivePart::BeltPitchLine);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(arcs.size(), 2u);
    const TDrivePoint c1{0, 0}, c2{drive.A(), 0};
    for (const auto& run : runs) {
      EXPECT_NEAR(LineDistance(c1, run), drive.z1 * drive.m / 2, 1e-9);
      EXPECT_NEAR(LineDistance(c2, run), drive.z2 * drive.m / 2, 1e-9);
      // The run starts and ends where it touches: the radius to each end is square to it.
      const double dx = run.b.x - run.a.x, dy = run.b.y - run.a.y;
      EXPECT_NEAR(((run.a.x - c1.x) * dx + (run.a.y - c1.y) * dy) / std::hypot(dx, dy), 0, 1e-9);
      EXPECT_NEAR(((run.b.x - c2.x) * dx + (run.b.y - c2.y) * dy) / std::hypot(dx, dy), 0, 1e-9);
    }
    EXPECT_NEAR(arcs[0].sweep + arcs[1].sweep, 360, 1e-9);
    for (const auto& arc : arcs)
      for (double angle : {arc.start, arc.start + arc.sweep}) {
        const TDrivePoint end{arc.centre.x + arc.radius * std::cos(angle / kDeg), arc.centre.y + arc.radius * std::sin(angle / kDeg)};
        double nearest = 1e9;
        for (const auto& run : runs) nearest = std::min({nearest, Distance(end, run.a), Distance(end, run.b)});
        EXPECT_LT(nearest, 1e-9);
      }
  }
}

// The method's centre distance comes from the length's usual approximation
// L ≈ 2a + π(D1 + D2)/2 + (D2 − D1)²/(4a), so the belt drawn around the pulleys at that distance is
// longer than zp·p by the approximation's error: with Δ = (D2 − D1)/2 the exact length
// 2a·cos β + π(r1 + r2) + 2βΔ (sin β = Δ/a) exceeds it by Δ⁴/(12a³) and smaller terms, never more
// than twice that first term for any Δ < a (checked numerically over the whole range). The
// tolerance is that: 0 ≤ L − zp·p ≤ Δ⁴/(6a³).
TEST(DriveModel, PitchLineIsAsLongAsTheBeltWithinTheMethodsApproximation) {
  for (const auto& drive : kDrives) {
    SCOPED_TRACE(drive.zp);
    const TDriveModel model = BuildDriveModel(drive.Spec());
    double length = 0;
    for (const auto& run : Shapes<TDriveLine>(model, TDrivePart::BeltPitchLine)) length += Distance(run.a, run.b);
    for (const auto& arc : Shapes<TDriveArc>(model, TDrivePart::BeltPitchLine)) length += arc.radius * arc.sweep / kDeg;
    const double delta = (drive.z2 - drive.z1) * drive.m / 2, a = drive.A();
    const double error = length - drive.zp * drive.Pitch();
    EXPECT_GE(error, -1e-9);
    EXPECT_LE(error, std::pow(delta, 4) / (6 * std::pow(a, 3)) + 1e-9);
  }
}

// ALFA takes 57 for 180/π and (D2 − D1)/a for the angle whose sine it is: the drawn wrap angle
// 180 − 2·asin(Δ/a) differs from it by 2·(asin x − x) in degrees plus (360/π − 114)·x, x = Δ/a.
TEST(DriveModel, WrapAngleOnTheSmallPulleyIsTheTablesAlfaWithinItsApproximation) {
  for (const auto& drive : kDrives) {
    SCOPED_TRACE(drive.zp);
    const auto arcs = Shapes<TDriveArc>(BuildDriveModel(drive.Spec()), TDrivePart::BeltPitchLine);
    ASSERT_EQ(arcs.size(), 2u);
    const double x = (drive.z2 - drive.z1) * drive.m / 2 / drive.A();
    const double tolerance = 2 * (std::asin(x) - x) * kDeg + (360 / kPi - 114) * x + 1e-9;
    EXPECT_NEAR(arcs[0].sweep, drive.Alfa(), tolerance);
    EXPECT_EQ(arcs[0].centre.x, 0);
  }
}

TEST(DriveModel, EachPulleyHasExactlyZGroovesBetweenItsOutsideAndRootCircles) {
  for (const auto& drive : kDrives) {
    SCOPED_TRACE(drive.zp);
    TDriveSpec spec = drive.Spec(1.1 * drive.m / 2);
    spec.grooveWidth = 1.1 * drive.m, spec.grooveAngle = 40;
    const TDriveModel model = BuildDriveModel(spec);
    int small = 0, large = 0;
    for (const auto& g : Shapes<TDrivePolyline>(model, TDrivePart::Groove)) {
      const bool onSmall = Distance(g.points[0], {0, 0}) < spec.small.da;
      const auto& p = onSmall ? spec.small : spec.large;
      const TDrivePoint c = onSmall ? TDrivePoint{0, 0} : TDrivePoint{spec.a, 0};
      ++(onSmall ? small : large);
      ASSERT_EQ(g.points.size(), 4u);
      EXPECT_NEAR(Distance(g.points.front(), c), p.da / 2, 1e-9);
      EXPECT_NEAR(Distance(g.points.back(), c), p.da / 2, 1e-9);
      EXPECT_NEAR(Distance(g.points.front(), g.points.back()), spec.grooveWidth, 1e-9);
      // The flanks lean 20 degrees from the groove's axis, towards each other.
      const TDrivePoint mouth{(g.points[0].x + g.points[3].x) / 2, (g.points[0].y + g.points[3].y) / 2};
      const TDrivePoint bottom{(g.points[1].x + g.points[2].x) / 2, (g.points[1].y + g.points[2].y) / 2};
      EXPECT_NEAR(Distance(bottom, c), p.df / 2, 1e-9);
      const double narrowing = (Distance(g.points[0], g.points[3]) - Distance(g.points[1], g.points[2])) / 2;
      EXPECT_NEAR(narrowing / Distance(mouth, bottom), std::tan(20 / kDeg), 1e-9);
    }
    EXPECT_EQ(small, drive.z1);
    EXPECT_EQ(large, drive.z2);
    EXPECT_EQ(Shapes<TDriveCircle>(model, TDrivePart::RootCircle).size(), 2u);
    EXPECT_EQ(Shapes<TDriveCircle>(model, TDrivePart::OutsideCircle).size(), 2u);
  }
}

// The dimensions measure what the drawing shows; every layer the file promises is used.
TEST(DriveModel, DimensionsMeasureTheCentreDistanceAndOutsideDiameters) {
  TDriveSpec spec = kDrives[2].Spec(1.375);
  spec.grooveWidth = 4.4, spec.grooveAngle = 40, spec.sigma = 0.8, spec.toothHeight = 2.5, spec.beltHeight = 5;
  spec.beltWidth = 16, spec.pulleyWidth = 20, spec.beltLength = 1005.31, spec.designation = "ОСТ 38 05114-76";
  const TDriveModel model = BuildDriveModel(spec);
  const auto a = Shapes<TDriveDimension>(model, TDrivePart::CentreDistance);
  const auto d = Shapes<TDriveDimension>(model, TDrivePart::OutsideDiameter);
  const auto w = Shapes<TDriveDimension>(model, TDrivePart::SideWidth);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(d.size(), 2u);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NEAR(a[0].Measured(), spec.a, 1e-9);
  EXPECT_NEAR(d[0].Measured(), spec.small.da, 1e-9);
  EXPECT_NEAR(d[1].Measured(), spec.large.da, 1e-9);
  EXPECT_TRUE(d[0].diameter && !a[0].diameter);
  EXPECT_EQ(d[0].Text(), "78.4");
  EXPECT_NEAR(w[0].Measured(), 20, 1e-9);
  EXPECT_NEAR(w[1].Measured(), 20, 1e-9);
  EXPECT_NEAR(w[2].Measured(), 16, 1e-9);
  // Back and tooth tips at the section's offsets from the pitch line on the small pulley.
  const auto back = Shapes<TDriveArc>(model, TDrivePart::BeltBack), tip = Shapes<TDriveArc>(model, TDrivePart::BeltTip);
  ASSERT_EQ(back.size(), 2u);
  ASSERT_EQ(tip.size(), 2u);
  EXPECT_NEAR(back[0].radius, 40 + (5 - 2.5 - 0.8), 1e-9);
  EXPECT_NEAR(tip[0].radius, 40 - (0.8 + 2.5), 1e-9);
  const auto texts = Shapes<TDriveText>(model, TDrivePart::BeltText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Ремень m = 4, zp = 80, b = 16, Lp = 1005.31 ОСТ 38 05114-76");
  const auto note = Shapes<TDriveText>(model, TDrivePart::GrooveNote);
  ASSERT_EQ(note.size(), 1u);
  EXPECT_EQ(note[0].text, "профиль впадин по значениям таблиц");
  std::set<TDriveLayer> layers;
  for (const auto& e : model.entities) layers.insert(LayerOf(e.part));
  EXPECT_EQ(layers.size(), 8u);
}

// At a sheet's scale grooves too small to see are left out (and with them the root circle); the
// whole drawing keeps every one of them however small.
TEST(DriveModel, TheSheetLeavesOutGroovesTooSmallToSeeTheWholeDrawingKeepsThem) {
  const TDriveSpec spec = kDrives[0].Spec(0.44);   // module 1: grooves 0.44 mm deep, pitch 3.14 mm
  struct TCase {
    double scale;
    std::size_t grooves;
  } cases[] = {{0, 14u + 28u}, {1, 14u + 28u}, {0.5, 0u}, {0.2, 0u}, {1e-6, 0u}};
  for (const auto& c : cases) {
    const TDriveModel model = BuildDriveModel(spec, c.scale, 1);
    EXPECT_EQ(Shapes<TDrivePolyline>(model, TDrivePart::Groove).size(), c.grooves) << c.scale;
    EXPECT_EQ(Shapes<TDriveCircle>(model, TDrivePart::RootCircle).size(), c.scale == 0 ? 2u : 0u) << c.scale;
  }
}

TEST(DriveModel, ValuesThatMakeNoDriveDrawNothing) {
  for (auto [d1, d2, a] : {std::tuple{0.0, 100.0, 300.0}, {50.0, 150.0, 40.0}, {50.0, NAN, 300.0}, {50.0, 150.0, INFINITY}}) {
    TDriveSpec spec;
    spec.small.d = d1, spec.large.d = d2, spec.a = a;
    const TDriveModel model = BuildDriveModel(spec);
    EXPECT_FALSE(model.drawn);
    EXPECT_TRUE(model.entities.empty());
  }
}

}  // namespace
