// The drive drawing: standard scales, a belt tangent to both pitch circles, teeth, and no drawing
// for values that make no drive.
#include <gtest/gtest.h>

#include <cmath>

#include "report/DriveDrawing.h"

namespace {

constexpr double kEps = 1e-6;
const TReportColor kBelt{0, 0, 160};

TDriveBox Box() {
  TDriveBox box;
  box.x = 25, box.y = 200, box.w = 175, box.h = 60;
  box.beltColor = kBelt;
  return box;
}

double Distance(TReportPoint a, TReportPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance of point p from the straight line through a and b.
double LineDistance(TReportPoint p, TReportPoint a, TReportPoint b) {
  return std::abs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / Distance(a, b);
}

TEST(DrawingScale, LargestStandardScaleNotAboveTheFit) {
  struct TCase {
    double fit;
    const char* text;
  } cases[] = {{1, "1:1"},  {0.99, "1:2"}, {0.3, "1:4"},    {0.25, "1:4"},    {0.2499, "1:5"}, {0.45, "1:2,5"},
               {3, "2,5:1"}, {1000, "100:1"}, {0.0012, "1:1000"}, {0.0009, ""}};
  for (const auto& c : cases) EXPECT_EQ(ChooseDrawingScale(c.fit).text, c.text) << c.fit;
  EXPECT_DOUBLE_EQ(ChooseDrawingScale(0.3).factor, 0.25);
  EXPECT_DOUBLE_EQ(ChooseDrawingScale(0.0009).factor, 0);
}

struct TDrawn {
  std::vector<TPolylineItem> beltLines, grooves;
  std::vector<TArcItem> beltArcs;
  std::size_t landArcs = 0, wholeCircles = 0;   // of the outside circles, in the outline's pen
  std::vector<TTextItem> texts;
  std::vector<TReportItem> all;
};

TDrawn Draw(const TDriveData& data, bool expectDrawing = true) {
  TDrawn d;
  EXPECT_EQ(DrawDrive(data, Box(), d.all), expectDrawing);
  for (const auto& item : d.all) {
    if (auto* p = std::get_if<TPolylineItem>(&item)) {
      if (p->pen.color == kBelt) d.beltLines.push_back(*p);
      else if (!p->closed && p->points.size() > 2) d.grooves.push_back(*p);
    } else if (auto* a = std::get_if<TArcItem>(&item)) {
      if (a->pen.color == kBelt) d.beltArcs.push_back(*a);
      else if (a->pen.dash == TLineDash::Solid && a->sweep < 360) ++d.landArcs;
      else if (a->pen.dash == TLineDash::Solid) ++d.wholeCircles;
    } else {
      d.texts.push_back(std::get<TTextItem>(item));
    }
  }
  return d;
}

TReportPoint ArcEnd(const TArcItem& a, double degrees) {
  double t = degrees * std::acos(-1) / 180;
  return {a.centre.x + a.radius * std::cos(t), a.centre.y - a.radius * std::sin(t)};
}

TEST(DriveDrawing, BeltRunsTangentToBothPitchCirclesAtTheScale) {
  for (double a : {412.346, 180.0, 2500.0}) {
    TDriveData data;
    data.drive.small.d = 54, data.drive.large.d = 162, data.drive.a = a;
    TDrawn d = Draw(data);
    ASSERT_EQ(d.beltLines.size(), 2u);
    ASSERT_EQ(d.beltArcs.size(), 2u);
    const TArcItem &small = d.beltArcs[0], &large = d.beltArcs[1];
    double scale = Distance(small.centre, large.centre) / a;
    EXPECT_NEAR(small.radius, 27 * scale, kEps);
    EXPECT_NEAR(large.radius, 81 * scale, kEps);
    EXPECT_EQ(ChooseDrawingScale(scale).factor, scale) << "not a standard scale";
    for (const auto& line : d.beltLines) {
      EXPECT_NEAR(LineDistance(small.centre, line.points[0], line.points[1]), small.radius, kEps);
      EXPECT_NEAR(LineDistance(large.centre, line.points[0], line.points[1]), large.radius, kEps);
    }
    // The arcs of contact end where the straight runs begin: a closed loop.
    EXPECT_NEAR(small.sweep, DrawnWrapAngle(54, 162, a), kEps);
    EXPECT_NEAR(small.sweep + large.sweep, 360, kEps);
    for (const TArcItem* arc : {&small, &large}) {
      for (TReportPoint end : {ArcEnd(*arc, arc->start), ArcEnd(*arc, arc->start + arc->sweep)}) {
        double nearest = 1e9;
        for (const auto& line : d.beltLines)
          for (auto p : line.points) nearest = std::min(nearest, Distance(p, end));
        EXPECT_LT(nearest, kEps);
      }
    }
    // Everything drawn lies inside the box.
    TDriveBox box = Box();
    for (const auto& item : d.all) {
      std::vector<TReportPoint> corners;
      if (auto* p = std::get_if<TPolylineItem>(&item)) corners = p->points;
      if (auto* c = std::get_if<TArcItem>(&item))
        corners = {{c->centre.x - c->radius, c->centre.y - c->radius}, {c->centre.x + c->radius, c->centre.y + c->radius}};
      for (auto p : corners) {
        EXPECT_GE(p.x, box.x - kEps);
        EXPECT_LE(p.x, box.x + box.w + kEps);
        EXPECT_GE(p.y, box.y - kEps);
        EXPECT_LE(p.y, box.y + box.h + kEps);
      }
    }
  }
}

// Each groove runs from the outside circle down to the root circle, the outside circle broken
// between them; grooves too small to see at the scale are not drawn, the outside circle is whole.
TEST(DriveDrawing, GroovesBetweenRootAndOutsideDiametersWhenTheyShow) {
  TDriveData data;
  data.drive.small = {18, 54, 53.2, 48.4};
  data.drive.large = {54, 162, 161.2, 156.4};
  data.drive.a = 300;
  TDrawn d = Draw(data);
  const TArcItem& small = d.beltArcs.at(0);
  const double scale = small.radius / 27;
  std::vector<TPolylineItem> smallGrooves;
  for (const auto& g : d.grooves)
    if (Distance(g.points[0], small.centre) < 30 * scale) smallGrooves.push_back(g);
  EXPECT_EQ(smallGrooves.size(), 18u);
  EXPECT_EQ(d.grooves.size(), 18u + 54u);
  for (const auto& g : smallGrooves) {
    ASSERT_GE(g.points.size(), 3u);
    EXPECT_NEAR(Distance(g.points.front(), small.centre) / scale, 26.6, 1e-6);
    EXPECT_NEAR(Distance(g.points.back(), small.centre) / scale, 26.6, 1e-6);
    // The bottom touches the root circle at its middle.
    TReportPoint mid{(g.points[1].x + g.points[g.points.size() - 2].x) / 2, (g.points[1].y + g.points[g.points.size() - 2].y) / 2};
    EXPECT_NEAR(Distance(mid, small.centre) / scale, 24.2, 1e-6);
  }
  EXPECT_EQ(d.landArcs, 18u + 54u);
  EXPECT_EQ(d.wholeCircles, 0u);

  // At a tiny scale no groove shows: whole outside circles instead. A drive whose grooves are a
  // tenth of a millimetre deep on paper at a scale where their pitch would still show likewise.
  data.drive.a = 30000;
  TDrawn far = Draw(data);
  EXPECT_TRUE(far.grooves.empty());
  EXPECT_EQ(far.wholeCircles, 2u);
  data.drive.a = 1500;                        // 1:10: pitch 0.94 mm on paper, depth 0.24 mm
  TDrawn shallow = Draw(data);
  EXPECT_TRUE(shallow.grooves.empty());
  EXPECT_EQ(shallow.wholeCircles, 2u);
}

// However many teeth a template claims, what a page draws stays bounded by what can be seen.
TEST(DriveDrawing, ToothCountsBeyondWhatShowsDrawNoMoreThanThePaperHolds) {
  TDriveData data;
  data.drive.small = {10000, 54, 53.2, 48.4};
  data.drive.large = {10000, 162, 161.2, 156.4};
  data.drive.a = 300;
  EXPECT_TRUE(Draw(data).grooves.empty());
}

TEST(DriveDrawing, CaptionsAndScale) {
  TDriveData data;
  data.drive.small.d = 54, data.drive.large.d = 162, data.drive.a = 412.346;
  data.label1 = "z1 = 18", data.label2 = "z2 = 54", data.aLabel = "a = 412.346", data.scalePrefix = "М ";
  TDrawn d = Draw(data);
  std::vector<std::string> texts;
  for (const auto& t : d.texts) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"a = 412.346", "z1 = 18", "z2 = 54", "М 1:4"}));
  // Captions beside the pulleys, inside the box, clear of the pulleys they name.
  TDriveBox box = Box();
  for (const auto& t : d.texts) {
    EXPECT_GE(t.x, box.x) << t.text;
    EXPECT_LE(t.x + t.w, box.x + box.w) << t.text;
  }
  const TArcItem &small = d.beltArcs.at(0), &large = d.beltArcs.at(1);
  EXPECT_LE(d.texts[1].x + d.texts[1].w, small.centre.x - small.radius);
  EXPECT_GE(d.texts[2].x, large.centre.x + large.radius);

  // A drive too wide for its captions beside it goes down a scale instead of running out of the box.
  data.label1 = data.label2 = std::string(12, 'x');
  texts.clear();
  for (const auto& t : Draw(data).texts) texts.push_back(t.text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "М 1:5");
}

TEST(DriveDrawing, ValuesThatMakeNoDriveGiveTheNoDataText) {
  struct TCase {
    double d1, d2, a;
  } cases[] = {{0, 0, 0}, {54, 162, 0}, {54, 162, 54}, {-54, 162, 400}, {54, NAN, 400}, {54, 162, INFINITY},
               {54, 162, 1e9}};
  for (const auto& c : cases) {
    TDriveData data;
    data.drive.small.d = c.d1, data.drive.large.d = c.d2, data.drive.a = c.a, data.noData = "нет данных";
    TDrawn d = Draw(data, false);
    ASSERT_EQ(d.all.size(), 1u) << c.d1 << " " << c.d2 << " " << c.a;
    EXPECT_EQ(d.texts.at(0).text, "нет данных");
  }
}

}  // namespace
