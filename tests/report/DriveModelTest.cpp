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

constexpr double Pi = std::numbers::pi, Deg = 180 / std::numbers::pi;

// A drive computed here as the calculation does it: a = p/4·(s + √(s² − 8e²)) for zp teeth.
struct TMethodDrive {
  double m;
  int z1, z2, zp;
  double Pitch() const { return Pi * m; }
  double A() const {
    const double s = zp - (z1 + z2) / 2.0, e = (z2 - z1) / 2.0 / Pi;
    return Pitch() / 4 * (s + std::sqrt(s * s - 8 * e * e));
  }
  // The table's wrap angle: 180 − 57·(D2 − D1)/a.
  double Alfa() const { return 180 - 57 * (z2 - z1) * m / A(); }
  TDriveSpec Spec(double depth = 0) const {
    TDriveSpec s;
    const double da1 = z1 * m - 1.6, da2 = z2 * m - 1.6;
    s.Small = {z1, z1 * m, da1, depth > 0 ? da1 - 2 * depth : 0};
    s.Large = {z2, z2 * m, da2, depth > 0 ? da2 - 2 * depth : 0};
    s.A = A();
    s.Module = m, s.Pitch = Pitch(), s.Zp = zp;
    return s;
  }
};

// Module 1 to 10, ratios 1 to 5, short and long belts.
const TMethodDrive Drives[] = {{1, 14, 28, 100}, {2, 20, 50, 90}, {4, 20, 50, 80},  {4, 20, 50, 250},
                                {5, 16, 16, 60},  {7, 18, 90, 120}, {10, 24, 72, 110}, {3, 12, 60, 80}};

double Distance(TDrivePoint a, TDrivePoint b) { return std::hypot(a.X - b.X, a.Y - b.Y); }
double LineDistance(TDrivePoint p, const TDriveLine& l) {
  return std::abs((l.B.X - l.A.X) * (l.A.Y - p.Y) - (l.A.X - p.X) * (l.B.Y - l.A.Y)) / Distance(l.A, l.B);
}
template <class T>
std::vector<T> Shapes(const TDriveModel& model, TDrivePart part) {
  std::vector<T> found;
  for (const auto& e : model.Entities)
    if (e.Part == part)
      if (auto* s = std::get_if<T>(&e.Shape)) found.push_back(*s);
  return found;
}

TEST(DriveModel, RunsAreTangentToBothPitchCirclesAndTheArcsCloseTheLoop) {
  for (const auto& drive : Drives) {
    SCOPED_TRACE(drive.zp);
    const TDriveModel model = BuildDriveModel(drive.Spec());
    ASSERT_TRUE(model.Drawn);
    const auto runs = Shapes<TDriveLine>(model, TDrivePart::BeltPitchLine);
    const auto arcs = Shapes<TDriveArc>(model, TDrivePart::BeltPitchLine);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(arcs.size(), 2u);
    const TDrivePoint c1{0, 0}, c2{drive.A(), 0};
    for (const auto& run : runs) {
      EXPECT_NEAR(LineDistance(c1, run), drive.z1 * drive.m / 2, 1e-9);
      EXPECT_NEAR(LineDistance(c2, run), drive.z2 * drive.m / 2, 1e-9);
      // The run starts and ends where it touches: the radius to each end is square to it.
      const double dx = run.B.X - run.A.X, dy = run.B.Y - run.A.Y;
      EXPECT_NEAR(((run.A.X - c1.X) * dx + (run.A.Y - c1.Y) * dy) / std::hypot(dx, dy), 0, 1e-9);
      EXPECT_NEAR(((run.B.X - c2.X) * dx + (run.B.Y - c2.Y) * dy) / std::hypot(dx, dy), 0, 1e-9);
    }
    EXPECT_NEAR(arcs[0].Sweep + arcs[1].Sweep, 360, 1e-9);
    for (const auto& arc : arcs)
      for (double angle : {arc.Start, arc.Start + arc.Sweep}) {
        const TDrivePoint end{arc.Centre.X + arc.Radius * std::cos(angle / Deg), arc.Centre.Y + arc.Radius * std::sin(angle / Deg)};
        double nearest = 1e9;
        for (const auto& run : runs) nearest = std::min({nearest, Distance(end, run.A), Distance(end, run.B)});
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
  for (const auto& drive : Drives) {
    SCOPED_TRACE(drive.zp);
    const TDriveModel model = BuildDriveModel(drive.Spec());
    double length = 0;
    for (const auto& run : Shapes<TDriveLine>(model, TDrivePart::BeltPitchLine)) length += Distance(run.A, run.B);
    for (const auto& arc : Shapes<TDriveArc>(model, TDrivePart::BeltPitchLine)) length += arc.Radius * arc.Sweep / Deg;
    const double delta = (drive.z2 - drive.z1) * drive.m / 2, a = drive.A();
    const double error = length - drive.zp * drive.Pitch();
    EXPECT_GE(error, -1e-9);
    EXPECT_LE(error, std::pow(delta, 4) / (6 * std::pow(a, 3)) + 1e-9);
  }
}

// ALFA takes 57 for 180/π and (D2 − D1)/a for the angle whose sine it is: the drawn wrap angle
// 180 − 2·asin(Δ/a) differs from it by 2·(asin x − x) in degrees plus (360/π − 114)·x, x = Δ/a.
TEST(DriveModel, WrapAngleOnTheSmallPulleyIsTheTablesAlfaWithinItsApproximation) {
  for (const auto& drive : Drives) {
    SCOPED_TRACE(drive.zp);
    const auto arcs = Shapes<TDriveArc>(BuildDriveModel(drive.Spec()), TDrivePart::BeltPitchLine);
    ASSERT_EQ(arcs.size(), 2u);
    const double x = (drive.z2 - drive.z1) * drive.m / 2 / drive.A();
    const double tolerance = 2 * (std::asin(x) - x) * Deg + (360 / Pi - 114) * x + 1e-9;
    EXPECT_NEAR(arcs[0].Sweep, drive.Alfa(), tolerance);
    EXPECT_EQ(arcs[0].Centre.X, 0);
  }
}

TEST(DriveModel, EachPulleyHasExactlyZGroovesBetweenItsOutsideAndRootCircles) {
  for (const auto& drive : Drives) {
    SCOPED_TRACE(drive.zp);
    TDriveSpec spec = drive.Spec(1.1 * drive.m / 2);
    spec.GrooveWidth = 1.1 * drive.m, spec.GrooveAngle = 40;
    const TDriveModel model = BuildDriveModel(spec);
    int small = 0, large = 0;
    for (const auto& g : Shapes<TDrivePolyline>(model, TDrivePart::Groove)) {
      const bool onSmall = Distance(g.Points[0], {0, 0}) < spec.Small.Da;
      const auto& p = onSmall ? spec.Small : spec.Large;
      const TDrivePoint c = onSmall ? TDrivePoint{0, 0} : TDrivePoint{spec.A, 0};
      ++(onSmall ? small : large);
      ASSERT_EQ(g.Points.size(), 4u);
      EXPECT_NEAR(Distance(g.Points.front(), c), p.Da / 2, 1e-9);
      EXPECT_NEAR(Distance(g.Points.back(), c), p.Da / 2, 1e-9);
      EXPECT_NEAR(Distance(g.Points.front(), g.Points.back()), spec.GrooveWidth, 1e-9);
      // The flanks lean 20 degrees from the groove's axis, towards each other.
      const TDrivePoint mouth{(g.Points[0].X + g.Points[3].X) / 2, (g.Points[0].Y + g.Points[3].Y) / 2};
      const TDrivePoint bottom{(g.Points[1].X + g.Points[2].X) / 2, (g.Points[1].Y + g.Points[2].Y) / 2};
      EXPECT_NEAR(Distance(bottom, c), p.Df / 2, 1e-9);
      const double narrowing = (Distance(g.Points[0], g.Points[3]) - Distance(g.Points[1], g.Points[2])) / 2;
      EXPECT_NEAR(narrowing / Distance(mouth, bottom), std::tan(20 / Deg), 1e-9);
    }
    EXPECT_EQ(small, drive.z1);
    EXPECT_EQ(large, drive.z2);
    EXPECT_EQ(Shapes<TDriveCircle>(model, TDrivePart::RootCircle).size(), 2u);
    EXPECT_EQ(Shapes<TDriveCircle>(model, TDrivePart::OutsideCircle).size(), 2u);
  }
}

// The dimensions measure what the drawing shows; every layer the file promises is used.
TEST(DriveModel, DimensionsMeasureTheCentreDistanceAndOutsideDiameters) {
  TDriveSpec spec = Drives[2].Spec(1.375);
  spec.GrooveWidth = 4.4, spec.GrooveAngle = 40, spec.Sigma = 0.8, spec.ToothHeight = 2.5, spec.BeltHeight = 5;
  spec.BeltWidth = 16, spec.PulleyWidth = 20, spec.BeltLength = 1005.31, spec.Designation = "ОСТ 38 05114-76";
  const TDriveModel model = BuildDriveModel(spec);
  const auto a = Shapes<TDriveDimension>(model, TDrivePart::CentreDistance);
  const auto d = Shapes<TDriveDimension>(model, TDrivePart::OutsideDiameter);
  const auto w = Shapes<TDriveDimension>(model, TDrivePart::SideWidth);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(d.size(), 2u);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NEAR(a[0].Measured(), spec.A, 1e-9);
  EXPECT_NEAR(d[0].Measured(), spec.Small.Da, 1e-9);
  EXPECT_NEAR(d[1].Measured(), spec.Large.Da, 1e-9);
  EXPECT_TRUE(d[0].Diameter && !a[0].Diameter);
  EXPECT_EQ(d[0].Text(), "78.4");
  EXPECT_NEAR(w[0].Measured(), 20, 1e-9);
  EXPECT_NEAR(w[1].Measured(), 20, 1e-9);
  EXPECT_NEAR(w[2].Measured(), 16, 1e-9);
  // Back and tooth tips at the section's offsets from the pitch line on the small pulley.
  const auto back = Shapes<TDriveArc>(model, TDrivePart::BeltBack), tip = Shapes<TDriveArc>(model, TDrivePart::BeltTip);
  ASSERT_EQ(back.size(), 2u);
  ASSERT_EQ(tip.size(), 2u);
  EXPECT_NEAR(back[0].Radius, 40 + (5 - 2.5 - 0.8), 1e-9);
  EXPECT_NEAR(tip[0].Radius, 40 - (0.8 + 2.5), 1e-9);
  const auto texts = Shapes<TDriveText>(model, TDrivePart::BeltText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "Ремень m = 4, zp = 80, b = 16, Lp = 1005.31 ОСТ 38 05114-76");
  const auto note = Shapes<TDriveText>(model, TDrivePart::GrooveNote);
  ASSERT_EQ(note.size(), 1u);
  EXPECT_EQ(note[0].Text, "профиль впадин по значениям таблиц");
  std::set<TDriveLayer> layers;
  for (const auto& e : model.Entities) layers.insert(LayerOf(e.Part));
  EXPECT_EQ(layers.size(), 8u);
}

// At a sheet's scale grooves too small to see are left out (and with them the root circle); the
// whole drawing keeps every one of them however small.
TEST(DriveModel, TheSheetLeavesOutGroovesTooSmallToSeeTheWholeDrawingKeepsThem) {
  const TDriveSpec spec = Drives[0].Spec(0.44);   // module 1: grooves 0.44 mm deep, pitch 3.14 mm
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
    spec.Small.D = d1, spec.Large.D = d2, spec.A = a;
    const TDriveModel model = BuildDriveModel(spec);
    EXPECT_FALSE(model.Drawn);
    EXPECT_TRUE(model.Entities.empty());
  }
}

}  // namespace
