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
  std::vector<TPolylineItem> beltLines, outlines;
  std::vector<TArcItem> beltArcs;
  std::vector<TTextItem> texts;
  std::vector<TReportItem> all;
};

TDrawn Draw(const TDriveData& data, bool expectDrawing = true) {
  TDrawn d;
  EXPECT_EQ(DrawDrive(data, Box(), d.all), expectDrawing);
  for (const auto& item : d.all) {
    if (auto* p = std::get_if<TPolylineItem>(&item)) {
      if (p->pen.color == kBelt) d.beltLines.push_back(*p);
      else if (p->closed && !p->filled) d.outlines.push_back(*p);
    } else if (auto* a = std::get_if<TArcItem>(&item)) {
      if (a->pen.color == kBelt) d.beltArcs.push_back(*a);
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
    data.d1 = 54, data.d2 = 162, data.a = a;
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

TEST(DriveDrawing, TeethBetweenRootAndOutsideDiametersWhenTheyShow) {
  TDriveData data;
  data.d1 = 54, data.d2 = 162, data.a = 300, data.z1 = 18, data.z2 = 54;
  data.da1 = 53.2, data.df1 = 48.4, data.da2 = 161.2, data.df2 = 156.4;
  TDrawn d = Draw(data);
  ASSERT_EQ(d.outlines.size(), 2u);
  EXPECT_EQ(d.outlines[0].points.size(), 4u * 18);
  EXPECT_EQ(d.outlines[1].points.size(), 4u * 54);
  const TArcItem& small = d.beltArcs.at(0);
  double scale = small.radius / 27;
  for (size_t i = 0; i < d.outlines[0].points.size(); ++i) {
    double r = Distance(d.outlines[0].points[i], small.centre) / scale;
    EXPECT_NEAR(r, i % 4 == 0 || i % 4 == 3 ? 24.2 : 26.6, 1e-6);
  }
  // Too small to show at a tiny scale: plain outside circles instead.
  data.a = 30000;
  EXPECT_TRUE(Draw(data).outlines.empty());
}

TEST(DriveDrawing, CaptionsAndScale) {
  TDriveData data;
  data.d1 = 54, data.d2 = 162, data.a = 412.346;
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
    data.d1 = c.d1, data.d2 = c.d2, data.a = c.a, data.noData = "нет данных";
    TDrawn d = Draw(data, false);
    ASSERT_EQ(d.all.size(), 1u) << c.d1 << " " << c.d2 << " " << c.a;
    EXPECT_EQ(d.texts.at(0).text, "нет данных");
  }
}

}  // namespace
