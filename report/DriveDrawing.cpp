#include "report/DriveDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPointMm = 25.4 / 72;
constexpr double kDeg = 180 / std::numbers::pi;
constexpr double kSideRoom = 6;        // centre lines run past the pulleys
constexpr double kLabelGap = 2;
constexpr double kCharWidth = 0.56;    // of the font size: Arial's digits, wider than its blanks and points
constexpr double kCentreOvershoot = 3;
constexpr double kArrowLength = 2.5, kArrowHalfWidth = 0.5;
constexpr double kMinDrawnToothPitch = 0.8;   // smaller teeth would print as a grey smear

struct TScaleEntry {
  double factor;
  const char* text;
};
// Standard drawing scales, largest first.
constexpr TScaleEntry kScales[] = {
    {100, "100:1"}, {50, "50:1"},    {40, "40:1"},    {20, "20:1"},    {10, "10:1"},      {5, "5:1"},
    {4, "4:1"},     {2.5, "2,5:1"},  {2, "2:1"},      {1, "1:1"},      {1 / 2.0, "1:2"},  {1 / 2.5, "1:2,5"},
    {1 / 4.0, "1:4"}, {1 / 5.0, "1:5"}, {1 / 10.0, "1:10"}, {1 / 15.0, "1:15"}, {1 / 20.0, "1:20"},
    {1 / 25.0, "1:25"}, {1 / 40.0, "1:40"}, {1 / 50.0, "1:50"}, {1 / 75.0, "1:75"}, {1 / 100.0, "1:100"},
    {1 / 200.0, "1:200"}, {1 / 400.0, "1:400"}, {1 / 500.0, "1:500"}, {1 / 800.0, "1:800"},
    {1 / 1000.0, "1:1000"}};

bool Positive(double v) { return std::isfinite(v) && v > 0; }

class TDriveDrawer {
 public:
  TDriveDrawer(const TDriveBox& box, std::vector<TReportItem>& out) : FBox(box), FOut(out) {}

  void setTransform(double originX, double originY, double scale) { FOriginX = originX, FOriginY = originY, FScale = scale; }
  // Drive coordinates (mm, y up, small pulley centre at 0,0) to the page.
  TReportPoint page(double x, double y) const { return {FOriginX + x * FScale, FOriginY - y * FScale}; }
  TReportPoint polar(TReportPoint c, double r, double degrees) const {
    double t = degrees / kDeg;
    return {c.x + r * std::cos(t), c.y - r * std::sin(t)};
  }

  TReportPen pen(double width, TLineDash dash = TLineDash::Solid) const { return {width, dash, FBox.color}; }

  void line(TReportPoint a, TReportPoint b, TReportPen p) {
    TPolylineItem item;
    item.points = {a, b};
    item.pen = p;
    FOut.push_back(std::move(item));
  }
  void circle(TReportPoint c, double r, TReportPen p) { FOut.push_back(TArcItem{c, r, 0, 360, p}); }
  void arc(TReportPoint c, double r, double start, double sweep, TReportPen p) {
    FOut.push_back(TArcItem{c, r, start, sweep, p});
  }
  void text(double x, double y, double w, const std::string& s, THorzAlign align) {
    if (s.empty()) return;
    TTextItem t;
    t.x = x, t.y = y, t.w = w, t.h = textHeight(s);
    t.text = s, t.font = FBox.font, t.color = FBox.color, t.align = align, t.padding = 0;
    FOut.push_back(std::move(t));
  }
  double lineHeight() const { return FBox.font.size * kPointMm * 1.3; }
  double textHeight(const std::string& s) const { return lineHeight() * double(1 + std::count(s.begin(), s.end(), '\n')); }
  // A generous estimate of the widest line: the renderers' fonts are not known here.
  double textWidth(const std::string& s) const {
    size_t widest = 0, line = 0;
    for (char ch : s) line = ch == '\n' ? 0 : line + 1, widest = std::max(widest, line);
    return widest == 0 ? 0 : double(widest) * FBox.font.size * kPointMm * kCharWidth + 1;
  }

  void pulley(TReportPoint c, double d, double da, double df, int z) {
    double pitchR = d / 2 * FScale;
    bool toothed = z >= 3 && Positive(df) && da > df && std::numbers::pi * d * FScale / z >= kMinDrawnToothPitch;
    if (toothed) {
      double ra = da / 2 * FScale, rf = df / 2 * FScale, step = 360.0 / z;
      TPolylineItem outline;
      outline.closed = true;
      outline.pen = pen(FBox.lineWidth);
      for (int k = 0; k < z; ++k) {
        double mid = 90 + k * step;
        for (auto [r, f] : {std::pair{rf, -0.32}, {ra, -0.17}, {ra, 0.17}, {rf, 0.32}})
          outline.points.push_back(polar(c, r, mid + f * step));
      }
      FOut.push_back(std::move(outline));
      circle(c, rf * 0.45, pen(FBox.lineWidth * 0.6));   // hub
    } else {
      circle(c, (Positive(da) ? da / 2 : d / 2) * FScale, pen(FBox.lineWidth));
    }
    circle(c, pitchR, pen(0.18, TLineDash::DashDot));
  }

  void arrow(TReportPoint tip, double direction) {
    TPolylineItem head;
    head.closed = true, head.filled = true, head.fill = FBox.color;
    head.pen = pen(0.1);
    TReportPoint back{tip.x - direction * kArrowLength, tip.y};
    head.points = {tip, {back.x, back.y - kArrowHalfWidth}, {back.x, back.y + kArrowHalfWidth}};
    FOut.push_back(std::move(head));
  }

 private:
  const TDriveBox& FBox;
  std::vector<TReportItem>& FOut;
  double FOriginX = 0, FOriginY = 0, FScale = 1;
};

}  // namespace

TDrawingScale ChooseDrawingScale(double fit) {
  for (const auto& s : kScales)
    if (s.factor <= fit * (1 + 1e-9)) return {s.factor, s.text};
  return {};
}

double DrawnWrapAngle(double d1, double d2, double a) { return 180 - 2 * std::asin((d2 - d1) / 2 / a) * kDeg; }

bool DrawDrive(const TDriveData& drive, const TDriveBox& box, std::vector<TReportItem>& out) {
  TDriveDrawer draw(box, out);
  double r1 = drive.d1 / 2, r2 = drive.d2 / 2, a = drive.a;
  double lineH = draw.lineHeight();
  // The captions stand outside the pulleys, left of the small one and right of the large one.
  double left = std::max(kSideRoom, draw.textWidth(drive.label1) + kCentreOvershoot + kLabelGap);
  double right = std::max(kSideRoom, draw.textWidth(drive.label2) + kCentreOvershoot + kLabelGap);
  double top = box.y + kCentreOvershoot;
  double bottom = box.y + box.h - (2 + lineH + 1 + kCentreOvershoot);
  TDrawingScale scale;
  if (Positive(r1) && Positive(r2) && Positive(a) && a > std::abs(r2 - r1)) {
    double modelW = r1 + a + r2, modelH = 2 * std::max(r1, r2);
    scale = ChooseDrawingScale(std::min((box.w - left - right) / modelW, (bottom - top) / modelH));
  }
  if (scale.factor == 0) {
    draw.text(box.x, box.y + (box.h - lineH) / 2, box.w, drive.noData, THorzAlign::Center);
    return false;
  }
  double s = scale.factor, rMax = std::max(r1, r2);
  draw.setTransform(box.x + left + (box.w - left - right - (r1 + a + r2) * s) / 2 + r1 * s, (top + bottom) / 2, s);
  TReportPoint c1 = draw.page(0, 0), c2 = draw.page(a, 0);

  // Centre lines, the vertical ones running down to the dimension line.
  double dimY = draw.page(0, -rMax).y + kCentreOvershoot + 1;
  auto centreLine = draw.pen(0.18, TLineDash::DashDot);
  draw.line({c1.x - r1 * s - kCentreOvershoot, c1.y}, {c2.x + r2 * s + kCentreOvershoot, c2.y}, centreLine);
  draw.line({c1.x, c1.y - r1 * s - kCentreOvershoot}, {c1.x, dimY + 1}, centreLine);
  draw.line({c2.x, c2.y - r2 * s - kCentreOvershoot}, {c2.x, dimY + 1}, centreLine);

  draw.pulley(c1, drive.d1, drive.da1, drive.df1, drive.z1);
  draw.pulley(c2, drive.d2, drive.da2, drive.df2, drive.z2);

  // Belt along the pitch circles: two outer tangents and the arcs of contact.
  double beta = std::asin((r2 - r1) / a) * kDeg;
  TReportPen belt{0.7, TLineDash::Solid, box.beltColor};
  draw.line(draw.polar(c1, r1 * s, 90 + beta), draw.polar(c2, r2 * s, 90 + beta), belt);
  draw.line(draw.polar(c1, r1 * s, -90 - beta), draw.polar(c2, r2 * s, -90 - beta), belt);
  draw.arc(c1, r1 * s, 90 + beta, 180 - 2 * beta, belt);
  draw.arc(c2, r2 * s, -90 - beta, 180 + 2 * beta, belt);

  // Centre-distance dimension.
  auto thin = draw.pen(0.18);
  draw.line({c1.x, dimY}, {c2.x, dimY}, thin);
  draw.arrow({c1.x, dimY}, -1);
  draw.arrow({c2.x, dimY}, 1);
  draw.text(c1.x, dimY + 1, c2.x - c1.x, drive.aLabel, THorzAlign::Center);

  // Each caption may use all the room up to the box's edge: the width above was only an estimate.
  double end1 = c1.x - r1 * s - kCentreOvershoot - kLabelGap / 2, start2 = c2.x + r2 * s + kCentreOvershoot + kLabelGap / 2;
  draw.text(box.x, c1.y - 1 - draw.textHeight(drive.label1), end1 - box.x, drive.label1, THorzAlign::Right);
  draw.text(start2, c2.y - 1 - draw.textHeight(drive.label2), box.x + box.w - start2, drive.label2, THorzAlign::Left);
  if (!drive.scalePrefix.empty())
    draw.text(box.x, box.y + box.h - lineH, box.w - 1, drive.scalePrefix + scale.text, THorzAlign::Right);
  return true;
}
