#include "report/DriveModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "i18n/text/NumberText.h"

namespace {

constexpr double kDeg = 180 / std::numbers::pi;
// A groove narrower or shallower than this on paper prints as a grey smear under a 0.35 mm line.
constexpr double kMinGroovePitchOnPaper = 0.8, kMinGrooveDepthOnPaper = 0.3;
// Without the profile row (the sheet's template gives diameters only): a groove of the usual
// proportions, a third of the tooth pitch wide on the outside circle, 40 degrees between the flanks.
constexpr double kPlainGrooveShare = 0.35, kPlainGrooveAngle = 40;
// Annotations 3.5 mm high on paper when the drive is printed on an A3 sheet at a standard scale.
constexpr double kPaperTextHeight = 3.5, kSheetWidth = 400, kSheetHeight = 270;

bool Positive(double v) { return std::isfinite(v) && v > 0; }

TDrivePoint Polar(TDrivePoint c, double r, double degrees) {
  return {c.x + r * std::cos(degrees / kDeg), c.y + r * std::sin(degrees / kDeg)};
}

std::string Number(double v) { return FormatGeneral(std::round(v * 1000) / 1000); }

class TModelBuilder {
 public:
  TModelBuilder(const TDriveSpec& spec, double paperScale, TDriveModel& model)
      : S(spec), FPaper(paperScale), M(model) {}

  void add(TDrivePart part, TDriveShape shape) { M.entities.push_back({part, std::move(shape)}); }

  void rectangle(TDrivePart part, double x0, double y0, double x1, double y1) {
    add(part, TDrivePolyline{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true});
  }

  bool groovesShown(const TDriveSpec::TPulley& p) const {
    if (p.z < 3 || !Positive(p.df) || !(p.da > p.df)) return false;
    if (FPaper == 0) return true;
    return std::numbers::pi * p.d * FPaper / p.z >= kMinGroovePitchOnPaper &&
           (p.da - p.df) / 2 * FPaper >= kMinGrooveDepthOnPaper;
  }

  // Each groove from the outside circle down to the root circle: its mouth of the profile's width
  // on the outside circle, its flanks at half the profile's angle to its axis, its bottom square to
  // the axis on the root circle. On a sheet the outside circle is drawn between the grooves.
  void pulley(TDrivePoint c, const TDriveSpec::TPulley& p) {
    add(TDrivePart::PitchCircle, TDriveCircle{c, p.d / 2});
    if (!Positive(p.da)) return;
    const double ra = p.da / 2, rf = p.df / 2;
    const bool grooves = groovesShown(p);
    if (FPaper == 0 || !grooves) add(TDrivePart::OutsideCircle, TDriveCircle{c, ra});
    if (FPaper == 0 && Positive(p.df) && p.df < p.da) add(TDrivePart::RootCircle, TDriveCircle{c, rf});
    if (!grooves) return;
    const double step = 360.0 / p.z;
    const bool profile = Positive(S.grooveWidth) && Positive(S.grooveAngle) && S.grooveAngle < 180;
    const double width = profile ? S.grooveWidth : kPlainGrooveShare * std::numbers::pi * p.da / p.z;
    const double halfAngle = (profile ? S.grooveAngle : kPlainGrooveAngle) / 2 / kDeg;
    const double half = std::min(width / 2, ra * 0.99);
    const double mouth = std::sqrt(ra * ra - half * half);
    const double bottomHalf = std::max(0.0, half - (mouth - rf) * std::tan(halfAngle));
    const double bottom = bottomHalf > 0 ? rf : mouth - half / std::tan(halfAngle);
    const double land = std::asin(half / ra) * kDeg;
    for (int k = 0; k < p.z; ++k) {
      const double axis = 90 + k * step, t = axis / kDeg;
      const TDrivePoint u{std::cos(t), std::sin(t)}, v{-std::sin(t), std::cos(t)};
      auto at = [&](double along, double across) {
        return TDrivePoint{c.x + along * u.x + across * v.x, c.y + along * u.y + across * v.y};
      };
      TDrivePolyline groove;
      groove.points = {at(mouth, -half), at(bottom, -bottomHalf)};
      if (bottomHalf > 0) groove.points.push_back(at(bottom, bottomHalf));
      groove.points.push_back(at(mouth, half));
      add(TDrivePart::Groove, std::move(groove));
      if (FPaper != 0 && step > 2 * land) add(TDrivePart::OutsideCircle, TDriveArc{c, ra, axis + land, step - 2 * land});
    }
  }

  // The belt along the pitch circles, and its back and tooth tips offset from it: two straight runs
  // tangent to both circles and the arcs of contact, the small pulley's arc first.
  void belt(TDrivePart part, double offset) {
    const double r1 = S.small.d / 2 + offset, r2 = S.large.d / 2 + offset, a = S.a;
    if (!(r1 > 0 && r2 > 0)) return;
    const double beta = std::asin((S.large.d - S.small.d) / 2 / a) * kDeg;
    const TDrivePoint c1{0, 0}, c2{a, 0};
    add(part, TDriveArc{c1, r1, 90 + beta, 180 - 2 * beta});
    add(part, TDriveArc{c2, r2, -90 - beta, 180 + 2 * beta});
    add(part, TDriveLine{Polar(c1, r1, 90 + beta), Polar(c2, r2, 90 + beta)});
    add(part, TDriveLine{Polar(c1, r1, -90 - beta), Polar(c2, r2, -90 - beta)});
  }

 private:
  const TDriveSpec& S;
  double FPaper;
  TDriveModel& M;
};

double ChosenTextHeight(double width, double height) {
  const TDrawingScale scale = ChooseDrawingScale(std::min(kSheetWidth / width, kSheetHeight / height));
  return kPaperTextHeight / (scale.factor > 0 ? scale.factor : 1 / 1000.0);
}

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

}  // namespace

TDrawingScale ChooseDrawingScale(double fit) {
  for (const auto& s : kScales)
    if (s.factor <= fit * (1 + 1e-9)) return {s.factor, s.text};
  return {};
}

TDriveLayer LayerOf(TDrivePart part) {
  switch (part) {
    case TDrivePart::PitchCircle: return TDriveLayer::Pitch;
    case TDrivePart::OutsideCircle:
    case TDrivePart::RootCircle: return TDriveLayer::Pulley;
    case TDrivePart::Groove:
    case TDrivePart::GrooveNote: return TDriveLayer::Teeth;
    case TDrivePart::BeltPitchLine:
    case TDrivePart::BeltBack:
    case TDrivePart::BeltTip: return TDriveLayer::Belt;
    case TDrivePart::CentreLine:
    case TDrivePart::SideCentreLine: return TDriveLayer::Centre;
    case TDrivePart::CentreDistance:
    case TDrivePart::OutsideDiameter: return TDriveLayer::Dim;
    case TDrivePart::BeltText: return TDriveLayer::Text;
    case TDrivePart::SideView:
    case TDrivePart::SideWidth: return TDriveLayer::Side;
  }
  return TDriveLayer::Pulley;
}

const char* LayerName(TDriveLayer layer) {
  switch (layer) {
    case TDriveLayer::Pitch: return "PITCH";
    case TDriveLayer::Pulley: return "PULLEY";
    case TDriveLayer::Teeth: return "TEETH";
    case TDriveLayer::Belt: return "BELT";
    case TDriveLayer::Centre: return "CENTRE";
    case TDriveLayer::Dim: return "DIM";
    case TDriveLayer::Text: return "TEXT";
    case TDriveLayer::Side: return "SIDE";
  }
  return "0";
}

double TDriveDimension::Measured() const {
  const double t = angle / kDeg;
  return std::abs((to.x - from.x) * std::cos(t) + (to.y - from.y) * std::sin(t));
}

std::string TDriveDimension::Text() const { return Number(Measured()); }

double DrawnWrapAngle(double d1, double d2, double a) { return 180 - 2 * std::asin((d2 - d1) / 2 / a) * kDeg; }

TDriveModel BuildDriveModel(const TDriveSpec& s, double paperScale, double textHeight) {
  TDriveModel model;
  const double r1 = s.small.d / 2, r2 = s.large.d / 2, a = s.a;
  if (!(Positive(r1) && Positive(r2) && Positive(a) && a > std::abs(r2 - r1))) return model;
  model.drawn = true;
  TModelBuilder draw(s, paperScale, model);

  const bool section = Positive(s.sigma) && Positive(s.toothHeight) && s.beltHeight > s.toothHeight;
  const double back = section ? s.beltHeight - s.toothHeight - s.sigma : 0;
  auto outer = [&](const TDriveSpec::TPulley& p) { return std::max({p.d / 2 + std::max(back, 0.0), p.da / 2}); };
  const double outer1 = outer(s.small), outer2 = outer(s.large), outerMax = std::max(outer1, outer2);
  const double widest = std::max(s.pulleyWidth, s.beltWidth);
  const double h = textHeight > 0 ? textHeight
                                   : ChosenTextHeight(outer1 + a + outer2, 2 * outerMax + widest + 2 * outer1);
  model.textHeight = h;
  const double gap = 2.5 * h;
  const double dimY = -(outerMax + gap);

  // Centre lines: the line of centres, and each pulley's vertical one down to the dimension line.
  draw.add(TDrivePart::CentreLine, TDriveLine{{-outer1 - h, 0}, {a + outer2 + h, 0}});
  draw.add(TDrivePart::CentreLine, TDriveLine{{0, outer1 + h}, {0, dimY - 0.6 * h}});
  draw.add(TDrivePart::CentreLine, TDriveLine{{a, outer2 + h}, {a, dimY - 0.6 * h}});

  draw.pulley({0, 0}, s.small);
  draw.pulley({a, 0}, s.large);
  draw.belt(TDrivePart::BeltPitchLine, 0);
  if (section) {
    draw.belt(TDrivePart::BeltBack, back);
    draw.belt(TDrivePart::BeltTip, -(s.sigma + s.toothHeight));
  }
  if (draw.groovesShown(s.small) || draw.groovesShown(s.large))
    draw.add(TDrivePart::GrooveNote, TDriveText{{-outer1, outerMax + 1.5 * h}, h, "профиль впадин по значениям таблиц"});

  draw.add(TDrivePart::CentreDistance, TDriveDimension{{0, 0}, {a, 0}, {a / 2, dimY}, 0, false});
  if (Positive(s.small.da))
    draw.add(TDrivePart::OutsideDiameter,
             TDriveDimension{{0, -s.small.da / 2}, {0, s.small.da / 2}, {-outer1 - gap, 0}, 90, true});
  if (Positive(s.large.da))
    draw.add(TDrivePart::OutsideDiameter,
             TDriveDimension{{a, -s.large.da / 2}, {a, s.large.da / 2}, {a + outer2 + gap, 0}, 90, true});

  // The view from above, under the front view: both pulleys B0 wide, the belt B wide over them.
  double textY = dimY - 2 * h;
  if (Positive(widest)) {
    const double y = dimY - gap - widest / 2;
    auto side = [&](double x, const TDriveSpec::TPulley& p, double dimX) {
      const double r = Positive(p.da) ? p.da / 2 : p.d / 2;
      draw.add(TDrivePart::SideCentreLine, TDriveLine{{x, y - widest / 2 - h}, {x, y + widest / 2 + h}});
      if (!Positive(s.pulleyWidth)) return;
      draw.rectangle(TDrivePart::SideView, x - r, y - s.pulleyWidth / 2, x + r, y + s.pulleyWidth / 2);
      draw.add(TDrivePart::SideWidth,
               TDriveDimension{{x + (dimX > x ? r : -r), y - s.pulleyWidth / 2},
                               {x + (dimX > x ? r : -r), y + s.pulleyWidth / 2}, {dimX, y}, 90, false});
    };
    side(0, s.small, -outer1 - gap);
    side(a, s.large, a + outer2 + gap);
    if (Positive(s.beltWidth)) {
      draw.rectangle(TDrivePart::SideView, -(r1 + std::max(back, 0.0)), y - s.beltWidth / 2,
                     a + r2 + std::max(back, 0.0), y + s.beltWidth / 2);
      draw.add(TDrivePart::SideWidth,
               TDriveDimension{{a / 2, y - s.beltWidth / 2}, {a / 2, y + s.beltWidth / 2}, {a / 2, y}, 90, false});
    }
    textY = y - widest / 2 - 2.5 * h;
  }
  if (s.zp > 0 && Positive(s.module))
    draw.add(TDrivePart::BeltText,
             TDriveText{{-outer1, textY}, h,
                        "Ремень m = " + Number(s.module) + ", zp = " + std::to_string(s.zp) + ", b = " +
                            Number(s.beltWidth) + ", Lp = " + Number(s.beltLength) +
                            (s.designation.empty() ? "" : " " + s.designation)});
  return model;
}
