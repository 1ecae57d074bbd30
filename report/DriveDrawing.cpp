#include "report/DriveDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPointMm = 25.4 / 72;
constexpr double kSideRoom = 6;        // centre lines run past the pulleys
constexpr double kLabelGap = 2;
constexpr double kCharWidth = 0.56;    // of the font size: Arial's digits, wider than its blanks and points
constexpr double kCentreOvershoot = 3;
// The model's spacing on paper: centre lines 1.6 mm past the pulleys, the dimension line 4 mm below.
constexpr double kModelSpacing = 1.6;
constexpr double kArrowLength = 2.5, kArrowHalfWidth = 0.5;

bool Positive(double v) { return std::isfinite(v) && v > 0; }

class TSheetDrawer {
 public:
  TSheetDrawer(const TDriveBox& box, std::vector<TReportItem>& out) : FBox(box), FOut(out) {}

  void setTransform(double originX, double originY, double scale) { FOriginX = originX, FOriginY = originY, FScale = scale; }
  // Drive coordinates (mm, y up) to the page (y down).
  TReportPoint page(TDrivePoint p) const { return {FOriginX + p.x * FScale, FOriginY - p.y * FScale}; }

  TReportPen pen(double width, TLineDash dash = TLineDash::Solid) const { return {width, dash, FBox.color}; }

  void line(TReportPoint a, TReportPoint b, TReportPen p) {
    TPolylineItem item;
    item.points = {a, b};
    item.pen = p;
    FOut.push_back(std::move(item));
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

  // One entity of the model's front view, in the pen of what it shows.
  void entity(const TDriveEntity& e, const std::string& aLabel) {
    const TReportPen outline = pen(FBox.lineWidth), thin = pen(0.18), dashDot = pen(0.18, TLineDash::DashDot);
    switch (e.part) {
      case TDrivePart::PitchCircle:
      case TDrivePart::CentreLine: return shape(e.shape, dashDot);
      case TDrivePart::OutsideCircle:
      case TDrivePart::Groove: return shape(e.shape, outline);
      case TDrivePart::BeltPitchLine: return shape(e.shape, {0.7, TLineDash::Solid, FBox.beltColor});
      case TDrivePart::BeltBack:
      case TDrivePart::BeltTip: return shape(e.shape, {0.25, TLineDash::Solid, FBox.beltColor});
      case TDrivePart::CentreDistance: {
        const auto& d = std::get<TDriveDimension>(e.shape);
        TReportPoint a = page({d.from.x, d.lineAt.y}), b = page({d.to.x, d.lineAt.y});
        line(a, b, thin);
        arrow(a, -1);
        arrow(b, 1);
        text(a.x, a.y + 1, b.x - a.x, aLabel, THorzAlign::Center);
        return;
      }
      default: return;   // the side view, the diameters and the texts belong to the whole drawing
    }
  }

  void shape(const TDriveShape& s, TReportPen p) {
    if (auto* l = std::get_if<TDriveLine>(&s)) return line(page(l->a), page(l->b), p);
    if (auto* c = std::get_if<TDriveCircle>(&s)) {
      FOut.push_back(TArcItem{page(c->centre), c->radius * FScale, 0, 360, p});
      return;
    }
    if (auto* a = std::get_if<TDriveArc>(&s)) {
      // The page's y runs down, its angles counter-clockwise as seen on the page: the same turn.
      FOut.push_back(TArcItem{page(a->centre), a->radius * FScale, a->start, a->sweep, p});
      return;
    }
    if (auto* pl = std::get_if<TDrivePolyline>(&s)) {
      TPolylineItem item;
      for (TDrivePoint q : pl->points) item.points.push_back(page(q));
      item.closed = pl->closed;
      item.pen = p;
      FOut.push_back(std::move(item));
    }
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

bool DrawDrive(const TDriveData& data, const TDriveBox& box, std::vector<TReportItem>& out) {
  TSheetDrawer draw(box, out);
  const TDriveSpec& drive = data.drive;
  double r1 = drive.small.d / 2, r2 = drive.large.d / 2, a = drive.a;
  double lineH = draw.lineHeight();
  // The captions stand outside the pulleys, left of the small one and right of the large one.
  double left = std::max(kSideRoom, draw.textWidth(data.label1) + kCentreOvershoot + kLabelGap);
  double right = std::max(kSideRoom, draw.textWidth(data.label2) + kCentreOvershoot + kLabelGap);
  double top = box.y + kCentreOvershoot;
  double bottom = box.y + box.h - (2 + lineH + 1 + kCentreOvershoot);
  TDrawingScale scale;
  if (Positive(r1) && Positive(r2) && Positive(a) && a > std::abs(r2 - r1)) {
    double modelW = r1 + a + r2, modelH = 2 * std::max(r1, r2);
    scale = ChooseDrawingScale(std::min((box.w - left - right) / modelW, (bottom - top) / modelH));
  }
  if (scale.factor == 0) {
    draw.text(box.x, box.y + (box.h - lineH) / 2, box.w, data.noData, THorzAlign::Center);
    return false;
  }
  double s = scale.factor;
  const TDriveModel model = BuildDriveModel(drive, s, kModelSpacing / s);
  draw.setTransform(box.x + left + (box.w - left - right - (r1 + a + r2) * s) / 2 + r1 * s, (top + bottom) / 2, s);
  for (const TDriveEntity& e : model.entities) draw.entity(e, data.aLabel);

  // Each caption may use all the room up to the box's edge: the width above was only an estimate.
  TReportPoint c1 = draw.page({0, 0}), c2 = draw.page({a, 0});
  double end1 = c1.x - r1 * s - kCentreOvershoot - kLabelGap / 2, start2 = c2.x + r2 * s + kCentreOvershoot + kLabelGap / 2;
  draw.text(box.x, c1.y - 1 - draw.textHeight(data.label1), end1 - box.x, data.label1, THorzAlign::Right);
  draw.text(start2, c2.y - 1 - draw.textHeight(data.label2), box.x + box.w - start2, data.label2, THorzAlign::Left);
  if (!data.scalePrefix.empty())
    draw.text(box.x, box.y + box.h - lineH, box.w - 1, data.scalePrefix + scale.text, THorzAlign::Right);
  return true;
}
