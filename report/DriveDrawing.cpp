#include "report/DriveDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PointMm = 25.4 / 72;
constexpr double SideRoom = 6;        // centre lines run past the pulleys
constexpr double LabelGap = 2;
constexpr double CharWidth = 0.56;    // of the font size: Arial's digits, wider than its blanks and points
constexpr double CentreOvershoot = 3;
// The model's spacing on paper: centre lines 1.6 mm past the pulleys, the dimension line 4 mm below.
constexpr double ModelSpacing = 1.6;
constexpr double ArrowLength = 2.5, ArrowHalfWidth = 0.5;

bool Positive(double v) { return std::isfinite(v) && v > 0; }

class TSheetDrawer {
 public:
  TSheetDrawer(const TDriveBox& box, std::vector<TReportItem>& out) : FBox(box), FOut(out) {}

  void SetTransform(double originX, double originY, double scale) { FOriginX = originX, FOriginY = originY, FScale = scale; }
  // Drive coordinates (mm, y up) to the page (y down).
  TReportPoint Page(TDrivePoint p) const { return {FOriginX + p.X * FScale, FOriginY - p.Y * FScale}; }

  TReportPen Pen(double width, TLineDash dash = TLineDash::Solid) const { return {width, dash, FBox.Color}; }

  void Line(TReportPoint a, TReportPoint b, TReportPen p) {
    TPolylineItem item;
    item.Points = {a, b};
    item.Pen = p;
    FOut.push_back(std::move(item));
  }
  void Text(double x, double y, double w, const std::string& s, THorzAlign align) {
    if (s.empty()) return;
    TTextItem t;
    t.X = x, t.Y = y, t.W = w, t.H = TextHeight(s);
    t.Text = s, t.Font = FBox.Font, t.Color = FBox.Color, t.Align = align, t.Padding = 0;
    FOut.push_back(std::move(t));
  }
  double LineHeight() const { return FBox.Font.Size * PointMm * 1.3; }
  double TextHeight(const std::string& s) const { return LineHeight() * double(1 + std::count(s.begin(), s.end(), '\n')); }
  // A generous estimate of the widest line: the renderers' fonts are not known here.
  double TextWidth(const std::string& s) const {
    size_t widest = 0, line = 0;
    for (char ch : s) line = ch == '\n' ? 0 : line + 1, widest = std::max(widest, line);
    return widest == 0 ? 0 : double(widest) * FBox.Font.Size * PointMm * CharWidth + 1;
  }

  // One entity of the model's front view, in the pen of what it shows.
  void Entity(const TDriveEntity& e, const std::string& aLabel) {
    const TReportPen outline = Pen(FBox.LineWidth), thin = Pen(0.18), dashDot = Pen(0.18, TLineDash::DashDot);
    switch (e.Part) {
      case TDrivePart::PitchCircle:
      case TDrivePart::CentreLine: return Shape(e.Shape, dashDot);
      case TDrivePart::OutsideCircle:
      case TDrivePart::Groove: return Shape(e.Shape, outline);
      case TDrivePart::BeltPitchLine: return Shape(e.Shape, {0.7, TLineDash::Solid, FBox.BeltColor});
      case TDrivePart::BeltBack:
      case TDrivePart::BeltTip:
      case TDrivePart::BeltTooth: return Shape(e.Shape, {0.25, TLineDash::Solid, FBox.BeltColor});
      case TDrivePart::CentreDistance: {
        const auto& d = std::get<TDriveDimension>(e.Shape);
        TReportPoint a = Page({d.From.X, d.LineAt.Y}), b = Page({d.To.X, d.LineAt.Y});
        Line(a, b, thin);
        Arrow(a, -1);
        Arrow(b, 1);
        Text(a.X, a.Y + 1, b.X - a.X, aLabel, THorzAlign::Center);
        return;
      }
      default: return;   // the side view, the diameters and the texts belong to the whole drawing
    }
  }

  void Shape(const TDriveShape& s, TReportPen p) {
    if (auto* l = std::get_if<TDriveLine>(&s)) return Line(Page(l->A), Page(l->B), p);
    if (auto* c = std::get_if<TDriveCircle>(&s)) {
      FOut.push_back(TArcItem{Page(c->Centre), c->Radius * FScale, 0, 360, p});
      return;
    }
    if (auto* a = std::get_if<TDriveArc>(&s)) {
      // The page's y runs down, its angles counter-clockwise as seen on the page: the same turn.
      FOut.push_back(TArcItem{Page(a->Centre), a->Radius * FScale, a->Start, a->Sweep, p});
      return;
    }
    if (auto* pl = std::get_if<TDrivePolyline>(&s)) {
      TPolylineItem item;
      for (TDrivePoint q : pl->Points) item.Points.push_back(Page(q));
      item.Closed = pl->Closed;
      item.Pen = p;
      FOut.push_back(std::move(item));
    }
  }

  void Arrow(TReportPoint tip, double direction) {
    TPolylineItem head;
    head.Closed = true, head.Filled = true, head.Fill = FBox.Color;
    head.Pen = Pen(0.1);
    TReportPoint back{tip.X - direction * ArrowLength, tip.Y};
    head.Points = {tip, {back.X, back.Y - ArrowHalfWidth}, {back.X, back.Y + ArrowHalfWidth}};
    FOut.push_back(std::move(head));
  }

 private:
  const TDriveBox& FBox;
  std::vector<TReportItem>& FOut;
  double FOriginX = 0, FOriginY = 0, FScale = 1;
};

}  // namespace

bool DrawDrive(const TDriveData& data, const TDriveBox& box, std::vector<TReportItem>& out) {
  TSheetDrawer draw(box, out);
  const TDriveSpec& drive = data.Drive;
  double r1 = drive.Small.D / 2, r2 = drive.Large.D / 2, a = drive.A;
  double lineH = draw.LineHeight();
  // The captions stand outside the pulleys, left of the small one and right of the large one.
  double left = std::max(SideRoom, draw.TextWidth(data.Label1) + CentreOvershoot + LabelGap);
  double right = std::max(SideRoom, draw.TextWidth(data.Label2) + CentreOvershoot + LabelGap);
  double top = box.Y + CentreOvershoot;
  double bottom = box.Y + box.H - (2 + lineH + 1 + CentreOvershoot);
  TDrawingScale scale;
  if (Positive(r1) && Positive(r2) && Positive(a) && a > std::abs(r2 - r1)) {
    double modelW = r1 + a + r2, modelH = 2 * std::max(r1, r2);
    scale = ChooseDrawingScale(std::min((box.W - left - right) / modelW, (bottom - top) / modelH));
  }
  if (scale.Factor == 0) {
    draw.Text(box.X, box.Y + (box.H - lineH) / 2, box.W, data.NoData, THorzAlign::Center);
    return false;
  }
  double s = scale.Factor;
  const TDriveModel model = BuildDriveModel(drive, s, ModelSpacing / s);
  draw.SetTransform(box.X + left + (box.W - left - right - (r1 + a + r2) * s) / 2 + r1 * s, (top + bottom) / 2, s);
  for (const TDriveEntity& e : model.Entities) draw.Entity(e, data.ALabel);

  // Each caption may use all the room up to the box's edge: the width above was only an estimate.
  TReportPoint c1 = draw.Page({0, 0}), c2 = draw.Page({a, 0});
  double end1 = c1.X - r1 * s - CentreOvershoot - LabelGap / 2, start2 = c2.X + r2 * s + CentreOvershoot + LabelGap / 2;
  draw.Text(box.X, c1.Y - 1 - draw.TextHeight(data.Label1), end1 - box.X, data.Label1, THorzAlign::Right);
  draw.Text(start2, c2.Y - 1 - draw.TextHeight(data.Label2), box.X + box.W - start2, data.Label2, THorzAlign::Left);
  if (!data.ScalePrefix.empty())
    draw.Text(box.X, box.Y + box.H - lineH, box.W - 1, data.ScalePrefix + scale.Text, THorzAlign::Right);
  return true;
}
