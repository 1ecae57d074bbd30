// The drive's solids before any file: closed loops whose arcs end on their circles, turning the way
// the solid needs, the pulleys k·AEX apart, the belt's teeth in the grooves; and the STEP text of
// them: every edge shared by exactly two faces, run once each way, nothing referred to before it is
// made, the names in STEP's UCS-2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <regex>
#include <string>
#include <tuple>
#include <variant>

#include "engine/BeltGeometry.h"
#include "report/DriveSolids.h"
#include "report/StepWriter.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Listed rows of three drives and the profile rows of their modules (data/torv_b21.csv).
struct TRow {
  double m;
  int z1, z2, zp;
  double a, b, b0, da1, da2, df1, df2;
  double s, h, hr, sigma, gamma;
  double bore1, bore2;
  TDriveSpec Spec() const {
    TDriveSpec spec;
    spec.Small = {z1, z1 * m, da1, df1, bore1};
    spec.Large = {z2, z2 * m, da2, df2, bore2};
    spec.A = a, spec.Module = m, spec.Pitch = Pi * m, spec.Zp = zp, spec.BeltWidth = b, spec.PulleyWidth = b0;
    spec.GrooveWidth = s, spec.GrooveDepth = 1.1 * h, spec.GrooveAngle = gamma;
    spec.Sigma = sigma, spec.ToothHeight = h, spec.BeltHeight = hr, spec.ToothWidth = s, spec.ToothAngle = gamma;
    spec.ExactA = static_cast<double>(ExactCentreDistance(spec.Small.D, spec.Large.D, zp * spec.Pitch));
    return spec;
  }
};
const TRow Rows[] = {
    {5, 20, 40, 53, 173.434, 25, 30, 98.493, 198.585, 90.793, 190.885, 5, 3.5, 6.5, 0.8, 40, 30, 0},
    {1.5, 15, 22, 42, 55.121, 25, 26.5, 21.708, 32.212, 19.068, 29.572, 1.5, 1.2, 2.2, 0.4, 50, 0, 0},
    {7, 23, 92, 112, 545.834, 40, 47, 159.555, 643.019, 146.355, 629.819, 8, 6, 11, 0.8, 40, 0, 60},
};

double Distance(TDrivePoint a, TDrivePoint b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// The loop's area by the shoelace formula, each arc's cap added on the side it bulges to: positive
// counter-clockwise.
double SignedArea(const TProfileLoop& loop) {
  double area = 0;
  const std::size_t n = loop.Points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TDrivePoint a = loop.Points[i], b = loop.Points[(i + 1) % n];
    area += (a.X * b.Y - b.X * a.Y) / 2;
    const TProfileEdge& e = loop.Edges[i];
    if (!e.Arc) continue;
    const double cross = (a.X - e.Centre.X) * (b.Y - e.Centre.Y) - (a.Y - e.Centre.Y) * (b.X - e.Centre.X);
    const double dot = (a.X - e.Centre.X) * (b.X - e.Centre.X) + (a.Y - e.Centre.Y) * (b.Y - e.Centre.Y);
    double sweep = std::atan2(cross, dot);   // the shorter way round
    if (e.Ccw && sweep < 0) sweep += 2 * Pi;
    if (!e.Ccw && sweep > 0) sweep -= 2 * Pi;
    area += e.Radius * e.Radius / 2 * (sweep - std::sin(sweep));
  }
  return area;
}

TEST(DriveSolids, LoopsAreClosedOnTheirCirclesAndTurnTheWayTheSolidLies) {
  for (const auto& row : Rows) {
    SCOPED_TRACE(row.zp);
    const TDriveSolids solids = BuildDriveSolids(row.Spec());
    ASSERT_TRUE(solids.Built);
    ASSERT_EQ(solids.Parts.size(), 3u);
    for (const auto& part : solids.Parts) {
      SCOPED_TRACE(part.Id);
      std::vector<const TProfileLoop*> loops{&part.Outside};
      for (const auto& hole : part.Holes) loops.push_back(&hole);
      for (const TProfileLoop* loop : loops) {
        ASSERT_EQ(loop->Points.size(), loop->Edges.size());
        const std::size_t n = loop->Points.size();
        for (std::size_t i = 0; i < n; ++i) {
          const TDrivePoint a = loop->Points[i], b = loop->Points[(i + 1) % n];
          EXPECT_GT(Distance(a, b), 1e-6) << i;
          if (loop->Edges[i].Arc) {
            EXPECT_NEAR(Distance(a, loop->Edges[i].Centre), loop->Edges[i].Radius, 1e-9) << i;
            EXPECT_NEAR(Distance(b, loop->Edges[i].Centre), loop->Edges[i].Radius, 1e-9) << i;
          }
        }
        EXPECT_EQ(SignedArea(*loop) > 0, loop == &part.Outside);
      }
    }
    // Grooves with a flat bottom: four points each; a bore as two half circles.
    EXPECT_EQ(solids.Parts[0].Outside.Points.size(), 4u * row.z1);
    EXPECT_EQ(solids.Parts[1].Outside.Points.size(), 4u * row.z2);
    EXPECT_EQ(solids.Parts[0].Holes.size(), row.bore1 > 0 ? 1u : 0u);
    EXPECT_EQ(solids.Parts[1].Holes.size(), row.bore2 > 0 ? 1u : 0u);
    // The belt: its back, and its root line with zp teeth (and the tangent points between teeth).
    ASSERT_EQ(solids.Parts[2].Holes.size(), 1u);
    EXPECT_EQ(solids.Parts[2].Outside.Points.size(), 4u);
    const std::size_t inner = solids.Parts[2].Holes[0].Points.size();
    EXPECT_GE(inner, 4u * row.zp);
    EXPECT_LE(inner, 4u * row.zp + 4);
  }
}

// k from the small pulley's outside circle; the belt's roots on both outside circles (the large
// one's as far as the rounding of the listed diameters allows), its back HR − H − SIGMA beyond the
// pitch line, the large pulley k·AEX away.
TEST(DriveSolids, TheBeltRunsOnKTimesThePitchCirclesAndThePulleysStandKTimesAexApart) {
  for (const auto& row : Rows) {
    SCOPED_TRACE(row.zp);
    const TDriveSpec spec = row.Spec();
    const TDriveSolids solids = BuildDriveSolids(spec);
    ASSERT_TRUE(solids.Built);
    const double k = (row.da1 / 2 + row.sigma) / (row.z1 * row.m / 2);
    EXPECT_NEAR(solids.K, k, 1e-12);
    EXPECT_NEAR(solids.AxisDistance, k * spec.ExactA, 1e-9);
    EXPECT_NEAR(solids.Parts[1].At.X, k * spec.ExactA, 1e-9);
    EXPECT_EQ(solids.Parts[1].At.Y, 0);
    // AX is 0.03 to 0.1 per cent longer than AEX.
    EXPECT_GT(solids.AxisDistance / spec.ExactA - 1, 3e-4);
    EXPECT_LT(solids.AxisDistance / spec.ExactA - 1, 1e-3);
    std::map<int, double> roots;   // the root arcs' radii about each pulley's centre
    for (const auto& e : solids.Parts[2].Holes[0].Edges)
      if (e.Arc) roots[e.Centre.X == 0 ? 1 : 2] = e.Radius;
    EXPECT_NEAR(roots[1], row.da1 / 2, 1e-12);
    EXPECT_NEAR(roots[2], row.da2 / 2, 2e-3);
    for (const auto& e : solids.Parts[2].Outside.Edges) {
      if (!e.Arc) continue;
      EXPECT_NEAR(e.Radius, k * (e.Centre.X == 0 ? row.z1 : row.z2) * row.m / 2 + row.hr - row.h - row.sigma, 1e-9);
    }
  }
}

// A tooth's tip lies H inside the outside circle, and across the groove it stands in: each tip's
// middle on a wrap is on the axis of a groove of that pulley.
TEST(DriveSolids, TeethOnTheWrapsStandOnTheGroovesAxes) {
  for (const auto& row : Rows) {
    SCOPED_TRACE(row.zp);
    const TDriveSolids solids = BuildDriveSolids(row.Spec());
    ASSERT_TRUE(solids.Built);
    const TProfileLoop& inner = solids.Parts[2].Holes[0];
    int onWraps = 0;
    for (int pulley = 0; pulley < 2; ++pulley) {
      const TDrivePoint c = solids.Parts[pulley].At;
      const double ra = (pulley == 0 ? row.da1 : row.da2) / 2, step = 2 * Pi / (pulley == 0 ? row.z1 : row.z2);
      // The groove axes: the middle of each groove's two mouth corners.
      const auto& outline = solids.Parts[pulley].Outside.Points;
      const double axis0 = std::atan2(outline[0].Y + outline[3].Y, outline[0].X + outline[3].X);
      for (std::size_t i = 0; i < inner.Points.size(); ++i) {
        const TDrivePoint a = inner.Points[i], b = inner.Points[(i + 1) % inner.Points.size()];
        const TDrivePoint mid{(a.X + b.X) / 2 - c.X, (a.Y + b.Y) / 2 - c.Y};
        // A tip: a straight edge H inside the outside circle, within the wrap (x on the far side).
        if (inner.Edges[i].Arc || std::abs(std::hypot(mid.X, mid.Y) - (ra - row.h)) > 0.01) continue;
        if (pulley == 0 ? mid.X > -ra / 4 : mid.X < ra / 4) continue;
        ++onWraps;
        const double turns = (std::atan2(mid.Y, mid.X) - axis0) / step;
        EXPECT_NEAR(turns, std::round(turns), 1e-6) << "pulley " << pulley + 1 << " point " << i;
      }
    }
    EXPECT_GT(onWraps, row.z1 / 3 + row.z2 / 3);
  }
}

// The drawing and the model cannot disagree about a groove: the small pulley's outline (turned as
// the drawing turns it) has every groove's mouth corners of the drawing, and its flanks run along
// the drawing's, on to the root circle.
TEST(DriveSolids, TheSmallPulleysGroovesAreTheDrawingsGrooves) {
  for (const auto& row : Rows) {
    SCOPED_TRACE(row.zp);
    const TDriveSpec spec = row.Spec();
    const TDriveSolids solids = BuildDriveSolids(spec);
    ASSERT_TRUE(solids.Built);
    const auto& outline = solids.Parts[0].Outside.Points;
    std::size_t grooves = 0;
    for (const auto& e : BuildDriveModel(spec).Entities) {
      const auto* g = std::get_if<TDrivePolyline>(&e.Shape);
      if (e.Part != TDrivePart::Groove || !g || Distance(g->Points[0], {0, 0}) > row.da1 / 2 + 1e-6) continue;
      ++grooves;
      ASSERT_EQ(g->Points.size(), 4u);
      // The outline runs mouth, root corner, root corner, mouth for each groove.
      std::size_t at = 0;
      while (at < outline.size() && Distance(outline[at], g->Points[0]) > 1e-9) ++at;
      ASSERT_LT(at + 3, outline.size());
      EXPECT_NEAR(Distance(outline[at + 3], g->Points[3]), 0, 1e-9);
      for (const auto& [mouth, bottom, corner] : {std::tuple{g->Points[0], g->Points[1], outline[at + 1]},
                                                  std::tuple{g->Points[3], g->Points[2], outline[at + 2]}}) {
        const double cross = (bottom.X - mouth.X) * (corner.Y - mouth.Y) - (bottom.Y - mouth.Y) * (corner.X - mouth.X);
        EXPECT_NEAR(cross / Distance(bottom, mouth), 0, 1e-9);
        EXPECT_NEAR(Distance(corner, {0, 0}), row.df1 / 2, 1e-9);
      }
    }
    EXPECT_EQ(grooves, std::size_t(row.z1));
  }
}

TEST(DriveSolids, NothingWithoutTheExactCentreDistanceTheSectionOrRoomForTheBore) {
  const TDriveSpec good = Rows[0].Spec();
  ASSERT_TRUE(BuildDriveSolids(good).Built);
  TDriveSpec noExact = good, noSection = good, wideBore = good, wrongZp = good;
  noExact.ExactA = 0;
  noSection.ToothWidth = 0;
  wideBore.Large.Bore = good.Large.Df;
  wrongZp.Zp = good.Zp + 1;   // AEX of 53 teeth cannot close 54
  for (const TDriveSpec* spec : {&noExact, &noSection, &wideBore, &wrongZp}) EXPECT_FALSE(BuildDriveSolids(*spec).Built);
}

// The file's entities: "#n=TEXT;" one a line.
std::map<int, std::string> Entities(const std::string& step) {
  std::map<int, std::string> entities;
  static const std::regex Line(R"(^#(\d+)=(.*);$)");
  std::size_t begin = step.find("DATA;\n") + 6;
  for (std::size_t end; (end = step.find('\n', begin)) != std::string::npos; begin = end + 1) {
    std::smatch m;
    const std::string line = step.substr(begin, end - begin);
    if (std::regex_match(line, m, Line)) entities[std::stoi(m[1])] = m[2];
  }
  return entities;
}

TEST(StepWriter, EveryEdgeBoundsTwoFacesOnceEachWayAndNothingIsReferredToBeforeItIsMade) {
  const TDriveSolids solids = BuildDriveSolids(Rows[2].Spec());
  ASSERT_TRUE(solids.Built);
  const std::string step = DriveStep(solids);
  const auto entities = Entities(step);
  ASSERT_GT(entities.size(), 1000u);
  EXPECT_EQ(entities.rbegin()->first, int(entities.size()));
  static const std::regex Ref(R"(#(\d+))"), Oriented(R"(^ORIENTED_EDGE\('',\*,\*,#(\d+),\.(T|F)\.\)$)");
  std::map<int, std::pair<int, int>> uses;   // forwards, backwards
  std::size_t shells = 0, faces = 0;
  for (const auto& [id, text] : entities) {
    for (auto r = std::sregex_iterator(text.begin(), text.end(), Ref); r != std::sregex_iterator(); ++r)
      EXPECT_LT(std::stoi((*r)[1]), id) << text;
    std::smatch m;
    if (std::regex_match(text, m, Oriented)) ++((m[2] == "T") ? uses[std::stoi(m[1])].first : uses[std::stoi(m[1])].second);
    shells += text.rfind("CLOSED_SHELL(", 0) == 0;
    faces += text.rfind("ADVANCED_FACE(", 0) == 0;
  }
  std::size_t edges = 0;
  for (const auto& [id, text] : entities)
    if (text.rfind("EDGE_CURVE(", 0) == 0) {
      ++edges;
      EXPECT_EQ(uses[id], std::make_pair(1, 1)) << text;
    }
  EXPECT_EQ(shells, 3u);
  // Each loop point gives an upright edge and a side face, each loop edge a bottom and a top edge.
  std::size_t points = 0, ends = 0;
  for (const auto& part : solids.Parts) {
    points += part.Outside.Points.size();
    for (const auto& hole : part.Holes) points += hole.Points.size();
    ends += 2;
  }
  EXPECT_EQ(edges, 3 * points);
  EXPECT_EQ(faces, points + ends);
}

TEST(StepWriter, NamesInUcs2AndTheHeaderNamesTheDriveWithItsCentreDistances) {
  TDriveSolids solids = BuildDriveSolids(Rows[0].Spec());
  ASSERT_TRUE(solids.Built);
  solids.Parts[2].Name = "Ремень 'О'\\";
  const std::string step = DriveStep(solids);
  // Ш U+0428, к U+043A, и U+0438, в U+0432; quotes and backslashes doubled.
  EXPECT_NE(step.find("PRODUCT('small_pulley','\\X2\\0428043A04380432\\X0\\ z1 = 20, m = 5','',"), std::string::npos);
  EXPECT_NE(step.find("'\\X2\\04200435043C0435043D044C\\X0\\ ''\\X2\\041E\\X0\\''\\\\'"), std::string::npos);
  const std::size_t header = step.find("ENDSEC;");
  EXPECT_NE(step.find("FILE_DESCRIPTION(('\\X2\\041F0435044004350434043004470430\\X0\\ m = 5, z1 = 20, z2 = 40, zp = 53"),
            std::string::npos);
  EXPECT_LT(step.find("A = 173.434 "), header);
  EXPECT_LT(step.find("AEX = "), header);
  EXPECT_LT(step.find("AX = "), header);
  EXPECT_NE(step.find("SI_UNIT(.MILLI.,.METRE.)"), std::string::npos);
  // Only printable ASCII in the file.
  EXPECT_EQ(std::count_if(step.begin(), step.end(), [](char c) { return c != '\n' && (c < 0x20 || c >= 0x7F); }), 0);
}

}  // namespace
