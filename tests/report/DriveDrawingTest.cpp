// The drive drawing: standard scales, a belt tangent to both pitch circles, teeth, and no drawing
// for values that make no drive.
#include <gtest/gtest.h>

#include <cmath>

#include "report/DriveDrawing.h"

namespace {

constexpr double Eps = 1e-6;
const TReportColor Belt{0, 0, 160};

TDriveBox Box() {
  TDriveBox box;
  box.X = 25, box.Y = 200, box.W = 175, box.H = 60;
  box.BeltColor = Belt;
  return box;
}

double Distance(TReportPoint a, TReportPoint b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// Distance of point p from the straight line through a and b.
double LineDistance(TReportPoint p, TReportPoint a, TReportPoint b) {
  return std::abs((b.X - a.X) * (a.Y - p.Y) - (a.X - p.X) * (b.Y - a.Y)) / Distance(a, b);
}

TEST(DrawingScale, LargestStandardScaleNotAboveTheFit) {
  struct TCase {
    double fit;
    const char* text;
  } cases[] = {{1, "1:1"},  {0.99, "1:2"}, {0.3, "1:4"},    {0.25, "1:4"},    {0.2499, "1:5"}, {0.45, "1:2,5"},
               {3, "2,5:1"}, {1000, "100:1"}, {0.0012, "1:1000"}, {0.0009, ""}};
  for (const auto& c : cases) EXPECT_EQ(ChooseDrawingScale(c.fit).Text, c.text) << c.fit;
  EXPECT_DOUBLE_EQ(ChooseDrawingScale(0.3).Factor, 0.25);
  EXPECT_DOUBLE_EQ(ChooseDrawingScale(0.0009).Factor, 0);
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
      if (p->Pen.Color == Belt) d.beltLines.push_back(*p);
      else if (!p->Closed && p->Points.size() > 2) d.grooves.push_back(*p);
    } else if (auto* a = std::get_if<TArcItem>(&item)) {
      if (a->Pen.Color == Belt) d.beltArcs.push_back(*a);
      else if (a->Pen.Dash == TLineDash::Solid && a->Sweep < 360) ++d.landArcs;
      else if (a->Pen.Dash == TLineDash::Solid) ++d.wholeCircles;
    } else {
      d.texts.push_back(std::get<TTextItem>(item));
    }
  }
  return d;
}

TReportPoint ArcEnd(const TArcItem& a, double degrees) {
  double t = degrees * std::acos(-1) / 180;
  return {a.Centre.X + a.Radius * std::cos(t), a.Centre.Y - a.Radius * std::sin(t)};
}

TEST(DriveDrawing, BeltRunsTangentToBothPitchCirclesAtTheScale) {
  for (double a : {412.346, 180.0, 2500.0}) {
    TDriveData data;
    data.Drive.Small.D = 54, data.Drive.Large.D = 162, data.Drive.A = a;
    TDrawn d = Draw(data);
    ASSERT_EQ(d.beltLines.size(), 2u);
    ASSERT_EQ(d.beltArcs.size(), 2u);
    const TArcItem &small = d.beltArcs[0], &large = d.beltArcs[1];
    double scale = Distance(small.Centre, large.Centre) / a;
    EXPECT_NEAR(small.Radius, 27 * scale, Eps);
    EXPECT_NEAR(large.Radius, 81 * scale, Eps);
    EXPECT_EQ(ChooseDrawingScale(scale).Factor, scale) << "not a standard scale";
    for (const auto& line : d.beltLines) {
      EXPECT_NEAR(LineDistance(small.Centre, line.Points[0], line.Points[1]), small.Radius, Eps);
      EXPECT_NEAR(LineDistance(large.Centre, line.Points[0], line.Points[1]), large.Radius, Eps);
    }
    // The arcs of contact end where the straight runs begin: a closed loop.
    EXPECT_NEAR(small.Sweep, DrawnWrapAngle(54, 162, a), Eps);
    EXPECT_NEAR(small.Sweep + large.Sweep, 360, Eps);
    for (const TArcItem* arc : {&small, &large}) {
      for (TReportPoint end : {ArcEnd(*arc, arc->Start), ArcEnd(*arc, arc->Start + arc->Sweep)}) {
        double nearest = 1e9;
        for (const auto& line : d.beltLines)
          for (auto p : line.Points) nearest = std::min(nearest, Distance(p, end));
        EXPECT_LT(nearest, Eps);
      }
    }
    // Everything drawn lies inside the box.
    TDriveBox box = Box();
    for (const auto& item : d.all) {
      std::vector<TReportPoint> corners;
      if (auto* p = std::get_if<TPolylineItem>(&item)) corners = p->Points;
      if (auto* c = std::get_if<TArcItem>(&item))
        corners = {{c->Centre.X - c->Radius, c->Centre.Y - c->Radius}, {c->Centre.X + c->Radius, c->Centre.Y + c->Radius}};
      for (auto p : corners) {
        EXPECT_GE(p.X, box.X - Eps);
        EXPECT_LE(p.X, box.X + box.W + Eps);
        EXPECT_GE(p.Y, box.Y - Eps);
        EXPECT_LE(p.Y, box.Y + box.H + Eps);
      }
    }
  }
}

// Each groove runs from the outside circle down to the root circle, the outside circle broken
// between them; grooves too small to see at the scale are not drawn, the outside circle is whole.
TEST(DriveDrawing, GroovesBetweenRootAndOutsideDiametersWhenTheyShow) {
  TDriveData data;
  data.Drive.Small = {18, 54, 53.2, 48.4};
  data.Drive.Large = {54, 162, 161.2, 156.4};
  data.Drive.A = 300;
  TDrawn d = Draw(data);
  const TArcItem& small = d.beltArcs.at(0);
  const double scale = small.Radius / 27;
  std::vector<TPolylineItem> smallGrooves;
  for (const auto& g : d.grooves)
    if (Distance(g.Points[0], small.Centre) < 30 * scale) smallGrooves.push_back(g);
  EXPECT_EQ(smallGrooves.size(), 18u);
  EXPECT_EQ(d.grooves.size(), 18u + 54u);
  for (const auto& g : smallGrooves) {
    ASSERT_GE(g.Points.size(), 3u);
    EXPECT_NEAR(Distance(g.Points.front(), small.Centre) / scale, 26.6, 1e-6);
    EXPECT_NEAR(Distance(g.Points.back(), small.Centre) / scale, 26.6, 1e-6);
    // The bottom touches the root circle at its middle.
    TReportPoint mid{(g.Points[1].X + g.Points[g.Points.size() - 2].X) / 2, (g.Points[1].Y + g.Points[g.Points.size() - 2].Y) / 2};
    EXPECT_NEAR(Distance(mid, small.Centre) / scale, 24.2, 1e-6);
  }
  EXPECT_EQ(d.landArcs, 18u + 54u);
  EXPECT_EQ(d.wholeCircles, 0u);

  // At a tiny scale no groove shows: whole outside circles instead. A drive whose grooves are a
  // tenth of a millimetre deep on paper at a scale where their pitch would still show likewise.
  data.Drive.A = 30000;
  TDrawn far = Draw(data);
  EXPECT_TRUE(far.grooves.empty());
  EXPECT_EQ(far.wholeCircles, 2u);
  data.Drive.A = 1500;                        // 1:10: pitch 0.94 mm on paper, depth 0.24 mm
  TDrawn shallow = Draw(data);
  EXPECT_TRUE(shallow.grooves.empty());
  EXPECT_EQ(shallow.wholeCircles, 2u);
}

// However many teeth a template claims, what a page draws stays bounded by what can be seen.
TEST(DriveDrawing, ToothCountsBeyondWhatShowsDrawNoMoreThanThePaperHolds) {
  TDriveData data;
  data.Drive.Small = {10000, 54, 53.2, 48.4};
  data.Drive.Large = {10000, 162, 161.2, 156.4};
  data.Drive.A = 300;
  EXPECT_TRUE(Draw(data).grooves.empty());
}

TEST(DriveDrawing, CaptionsAndScale) {
  TDriveData data;
  data.Drive.Small.D = 54, data.Drive.Large.D = 162, data.Drive.A = 412.346;
  data.Label1 = "z1 = 18", data.Label2 = "z2 = 54", data.ALabel = "a = 412.346", data.ScalePrefix = "М ";
  TDrawn d = Draw(data);
  std::vector<std::string> texts;
  for (const auto& t : d.texts) texts.push_back(t.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"a = 412.346", "z1 = 18", "z2 = 54", "М 1:4"}));
  // Captions beside the pulleys, inside the box, clear of the pulleys they name.
  TDriveBox box = Box();
  for (const auto& t : d.texts) {
    EXPECT_GE(t.X, box.X) << t.Text;
    EXPECT_LE(t.X + t.W, box.X + box.W) << t.Text;
  }
  const TArcItem &small = d.beltArcs.at(0), &large = d.beltArcs.at(1);
  EXPECT_LE(d.texts[1].X + d.texts[1].W, small.Centre.X - small.Radius);
  EXPECT_GE(d.texts[2].X, large.Centre.X + large.Radius);

  // A drive too wide for its captions beside it goes down a scale instead of running out of the box.
  data.Label1 = data.Label2 = std::string(12, 'x');
  texts.clear();
  for (const auto& t : Draw(data).texts) texts.push_back(t.Text);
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
    data.Drive.Small.D = c.d1, data.Drive.Large.D = c.d2, data.Drive.A = c.a, data.NoData = "нет данных";
    TDrawn d = Draw(data, false);
    ASSERT_EQ(d.all.size(), 1u) << c.d1 << " " << c.d2 << " " << c.a;
    EXPECT_EQ(d.texts.at(0).Text, "нет данных");
  }
}

}  // namespace
