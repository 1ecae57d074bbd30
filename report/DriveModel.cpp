#include "report/DriveModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"
#include "report/BeltTeeth.h"
#include "report/Fillet.h"

namespace {

constexpr double Deg = 180 / std::numbers::pi;
// A groove narrower or shallower than this on paper prints as a grey smear under a 0.35 mm line.
constexpr double MinGroovePitchOnPaper = 0.8, MinGrooveDepthOnPaper = 0.3;
// Without the profile row (the sheet's template gives diameters only): a groove of the usual
// proportions, a third of the tooth pitch wide on the outside circle, 40 degrees between the flanks.
constexpr double PlainGrooveShare = 0.35, PlainGrooveAngle = 40;
// Annotations 3.5 mm high on paper when the drive is printed on an A3 sheet at a standard scale.
constexpr double PaperTextHeight = 3.5, SheetWidth = 400, SheetHeight = 270;

bool Positive(double v) { return std::isfinite(v) && v > 0; }

TDrivePoint Polar(TDrivePoint c, double r, double degrees) {
  return {c.X + r * std::cos(degrees / Deg), c.Y + r * std::sin(degrees / Deg)};
}

// Rounds to three decimals before formatting, so 12.34567 is passed on as 12.346.
std::string Number(double v) { return FormatGeneral(std::round(v * 1000) / 1000); }

class TModelBuilder {
 public:
  TModelBuilder(const TDriveSpec& spec, double paperScale, TDriveModel& model)
      : S(spec), FPaper(paperScale), M(model) {}

  void Add(TDrivePart part, TDriveShape shape) { M.Entities.push_back({part, std::move(shape)}); }

  void Rectangle(TDrivePart part, double x0, double y0, double x1, double y1) {
    Add(part, TDrivePolyline{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true});
  }

  bool GroovesShown(const TDriveSpec::TPulley& p) const {
    if (p.Z < 3 || !Positive(p.Df) || !(p.Da > p.Df)) return false;
    if (FPaper == 0) return true;
    // Both the tooth pitch and the groove depth must be large enough once scaled. With D = 100 and
    // 40 teeth the pitch is 7.85 mm: at 1:10 it prints as 0.785 mm and the grooves are dropped, at
    // 1:5 as 1.57 mm and the depth decides.
    return std::numbers::pi * p.D * FPaper / p.Z >= MinGroovePitchOnPaper &&
           (p.Da - p.Df) / 2 * FPaper >= MinGrooveDepthOnPaper;
  }

  // Each groove from the outside circle down to the root circle: its mouth of the profile's width
  // on the outside circle, its flanks at half the profile's angle to its axis, its bottom square to
  // the axis on the root circle. On a sheet the outside circle is drawn between the grooves.
  void Pulley(TDrivePoint c, const TDriveSpec::TPulley& p, double firstAxis = 90) {
    Add(TDrivePart::PitchCircle, TDriveCircle{c, p.D / 2});
    if (!Positive(p.Da)) return;
    const double ra = p.Da / 2, rf = p.Df / 2;
    const bool grooves = GroovesShown(p);
    if (FPaper == 0 || !grooves) Add(TDrivePart::OutsideCircle, TDriveCircle{c, ra});
    if (FPaper == 0 && Positive(p.Df) && p.Df < p.Da) Add(TDrivePart::RootCircle, TDriveCircle{c, rf});
    if (!grooves) return;
    const double step = 360.0 / p.Z;
    const TGrooveShape g = GrooveOf(S, p);
    const double half = g.Half, mouth = g.Mouth, bottomHalf = g.BottomHalf, bottom = g.Bottom;
    const double land = std::asin(half / ra) * Deg;
    for (int k = 0; k < p.Z; ++k) {
      const double axis = firstAxis + k * step, t = axis / Deg;
      const TDrivePoint u{std::cos(t), std::sin(t)}, v{-std::sin(t), std::cos(t)};
      auto at = [&](double along, double across) {
        return TDrivePoint{c.X + along * u.X + across * v.X, c.Y + along * u.Y + across * v.Y};
      };
      TDrivePolyline groove;
      if (S.GrooveBottomRadius > 0 || S.GrooveTopRadius > 0) {
        // The edges run into the land along the outside circle's tangent; the bottom corners round.
        const double edge = half;
        const TLocal path[] = {{mouth, -half - edge}, {mouth, -half}, {bottom, -bottomHalf},
                               {bottom, bottomHalf},  {mouth, half},  {mouth, half + edge}};
        const double radii[] = {0, S.GrooveTopRadius, S.GrooveBottomRadius, S.GrooveBottomRadius, S.GrooveTopRadius, 0};
        std::vector<TLocal> points;
        for (std::size_t i = 1; i + 1 < std::size(path); ++i) RoundedCorner(path[i - 1], path[i], path[i + 1], radii[i], points);
        // The edges' rounding ends on the outside circle, not on its tangent.
        for (TLocal point : points) {
          const double r = std::hypot(point.Along, point.Across);
          if (r > ra) point = {point.Along * ra / r, point.Across * ra / r};
          groove.Points.push_back(at(point.Along, point.Across));
        }
      } else {
        groove.Points = {at(mouth, -half), at(bottom, -bottomHalf)};
        if (bottomHalf > 0) groove.Points.push_back(at(bottom, bottomHalf));
        groove.Points.push_back(at(mouth, half));
      }
      Add(TDrivePart::Groove, std::move(groove));
      if (FPaper != 0 && step > 2 * land) Add(TDrivePart::OutsideCircle, TDriveArc{c, ra, axis + land, step - 2 * land});
    }
  }

  // The belt along the pitch circles, and its back and tooth tips offset from it: two straight runs
  // tangent to both circles and the arcs of contact, the small pulley's arc first.
  void Belt(TDrivePart part, double offset) {
    const double r1 = S.Small.D / 2 + offset, r2 = S.Large.D / 2 + offset, a = S.A;
    // A negative offset can use up a small pulley's radius; that line of the belt is then left out
    // as a whole.
    if (!(r1 > 0 && r2 > 0)) return;
    // The tilt of the straight runs. The offset cancels out of the radii's difference, so all
    // offset lines share it. For D = 50 and 100 with a = 200 it is asin(0.125) = 7.18 degrees,
    // giving arcs of 165.64 and 194.36 degrees. BuildDriveModel's check that a exceeds the radii's
    // difference keeps the arcsine valid.
    const double beta = std::asin((S.Large.D - S.Small.D) / 2 / a) * Deg;
    const TDrivePoint c1{0, 0}, c2{a, 0};
    Add(part, TDriveArc{c1, r1, 90 + beta, 180 - 2 * beta});
    Add(part, TDriveArc{c2, r2, -90 - beta, 180 + 2 * beta});
    Add(part, TDriveLine{Polar(c1, r1, 90 + beta), Polar(c2, r2, 90 + beta)});
    Add(part, TDriveLine{Polar(c1, r1, -90 - beta), Polar(c2, r2, -90 - beta)});
  }

 private:
  const TDriveSpec& S;
  double FPaper;
  TDriveModel& M;
};

// Scales the paper height up to drive millimetres. A drive 400 by 300 fits at 0.9, so 1:2 is
// chosen and the height is 7. A drive too large for the last scale is treated as 1:1000.
double ChosenTextHeight(double width, double height) {
  const TDrawingScale scale = ChooseDrawingScale(std::min(SheetWidth / width, SheetHeight / height));
  return PaperTextHeight / (scale.Factor > 0 ? scale.Factor : 1 / 1000.0);
}

struct TScaleEntry {
  double Factor;
  const char* Text;
};
// Standard drawing scales, largest first.
constexpr TScaleEntry Scales[] = {
    {100, "100:1"}, {50, "50:1"},    {40, "40:1"},    {20, "20:1"},    {10, "10:1"},      {5, "5:1"},
    {4, "4:1"},     {2.5, "2,5:1"},  {2, "2:1"},      {1, "1:1"},      {1 / 2.0, "1:2"},  {1 / 2.5, "1:2,5"},
    {1 / 4.0, "1:4"}, {1 / 5.0, "1:5"}, {1 / 10.0, "1:10"}, {1 / 15.0, "1:15"}, {1 / 20.0, "1:20"},
    {1 / 25.0, "1:25"}, {1 / 40.0, "1:40"}, {1 / 50.0, "1:50"}, {1 / 75.0, "1:75"}, {1 / 100.0, "1:100"},
    {1 / 200.0, "1:200"}, {1 / 400.0, "1:400"}, {1 / 500.0, "1:500"}, {1 / 800.0, "1:800"},
    {1 / 1000.0, "1:1000"}};

}  // namespace

// Takes the first, and so the largest, scale that fits: 0.3 gives 1:4. The small tolerance keeps a
// fit that rounding left just under a standard scale. A fit below 1:1000, or NaN, returns the
// default result, which DrawDrive takes as no drawing when its factor is zero.
TDrawingScale ChooseDrawingScale(double fit) {
  for (const auto& s : Scales)
    if (s.Factor <= fit * (1 + 1e-9)) return {s.Factor, s.Text};
  return {};
}

TGrooveShape GrooveOf(const TDriveSpec& spec, const TDriveSpec::TPulley& p) {
  if (p.Z < 3 || !Positive(p.Df) || !(p.Da > p.Df)) return {};
  const double ra = p.Da / 2, rf = p.Df / 2;
  const bool profile = Positive(spec.GrooveWidth) && Positive(spec.GrooveAngle) && spec.GrooveAngle < 180;
  const double width = profile ? spec.GrooveWidth : PlainGrooveShare * std::numbers::pi * p.Da / p.Z;
  TGrooveShape g;
  g.HalfAngle = (profile ? spec.GrooveAngle : PlainGrooveAngle) / 2 / Deg;
  g.Half = std::min(width / 2, ra * 0.99);
  g.Mouth = std::sqrt(ra * ra - g.Half * g.Half);
  g.BottomHalf = std::max(0.0, g.Half - (g.Mouth - rf) * std::tan(g.HalfAngle));
  g.Bottom = g.BottomHalf > 0 ? rf : g.Mouth - g.Half / std::tan(g.HalfAngle);
  return g;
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
    case TDrivePart::BeltTip:
    case TDrivePart::BeltTooth: return TDriveLayer::Belt;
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

// Projects the distance between the points onto the dimension's direction: angle 0 measures along
// x, 90 along y. The order of the points does not matter.
double TDriveDimension::Measured() const {
  const double t = Angle / Deg;
  return std::abs((To.X - From.X) * std::cos(t) + (To.Y - From.Y) * std::sin(t));
}

std::string TDriveDimension::Text() const { return Number(Measured()); }

// The arc on the pulley of diameter d1, by the same tilt as in Belt; it needs a to be at least
// half the difference of the diameters, or the result is NaN.
double DrawnWrapAngle(double d1, double d2, double a) { return 180 - 2 * std::asin((d2 - d1) / 2 / a) * Deg; }

TDriveModel BuildDriveModel(const TDriveSpec& s, double paperScale, double textHeight) {
  TDriveModel model;
  const double r1 = s.Small.D / 2, r2 = s.Large.D / 2, a = s.A;
  if (!(Positive(r1) && Positive(r2) && Positive(a) && a > std::abs(r2 - r1))) return model;
  model.Drawn = true;
  TModelBuilder draw(s, paperScale, model);

  const bool section = Positive(s.Sigma) && Positive(s.ToothHeight) && s.BeltHeight > s.ToothHeight;
  const double back = section ? s.BeltHeight - s.ToothHeight - s.Sigma : 0;
  auto outer = [&](const TDriveSpec::TPulley& p) { return std::max({p.D / 2 + std::max(back, 0.0), p.Da / 2}); };
  const double outer1 = outer(s.Small), outer2 = outer(s.Large), outerMax = std::max(outer1, outer2);
  const double widest = std::max(s.PulleyWidth, s.BeltWidth);
  const double h = textHeight > 0 ? textHeight
                                   : ChosenTextHeight(outer1 + a + outer2, 2 * outerMax + widest + 2 * outer1);
  model.TextHeight = h;
  const double gap = 2.5 * h;
  const double dimY = -(outerMax + gap);

  // Centre lines: the line of centres, and each pulley's vertical one down to the dimension line.
  draw.Add(TDrivePart::CentreLine, TDriveLine{{-outer1 - h, 0}, {a + outer2 + h, 0}});
  draw.Add(TDrivePart::CentreLine, TDriveLine{{0, outer1 + h}, {0, dimY - 0.6 * h}});
  draw.Add(TDrivePart::CentreLine, TDriveLine{{a, outer2 + h}, {a, dimY - 0.6 * h}});

  // The belt's own teeth where the grooves are drawn: each pulley's grooves turned to take them.
  const TBeltTeeth teeth = section && draw.GroovesShown(s.Small) ? BeltTeeth(s) : TBeltTeeth{};
  draw.Pulley({0, 0}, s.Small, teeth.SmallGrooveAxis);
  draw.Pulley({a, 0}, s.Large, teeth.LargeGrooveAxis);
  draw.Belt(TDrivePart::BeltPitchLine, 0);
  if (section) {
    draw.Belt(TDrivePart::BeltBack, back);
    // With its teeth, the belt's land between them; without, the line of its tooth tips.
    draw.Belt(TDrivePart::BeltTip, teeth.Teeth.empty() ? -(s.Sigma + s.ToothHeight) : -s.Sigma);
    for (const TDrivePolyline& tooth : teeth.Teeth) draw.Add(TDrivePart::BeltTooth, tooth);
  }
  if (draw.GroovesShown(s.Small) || draw.GroovesShown(s.Large))
    draw.Add(TDrivePart::GrooveNote, TDriveText{{-outer1, outerMax + 1.5 * h}, h, Translate("профиль впадин по значениям таблиц")});

  draw.Add(TDrivePart::CentreDistance, TDriveDimension{{0, 0}, {a, 0}, {a / 2, dimY}, 0, false});
  if (Positive(s.Small.Da))
    draw.Add(TDrivePart::OutsideDiameter,
             TDriveDimension{{0, -s.Small.Da / 2}, {0, s.Small.Da / 2}, {-outer1 - gap, 0}, 90, true});
  if (Positive(s.Large.Da))
    draw.Add(TDrivePart::OutsideDiameter,
             TDriveDimension{{a, -s.Large.Da / 2}, {a, s.Large.Da / 2}, {a + outer2 + gap, 0}, 90, true});

  // The view from above, under the front view: both pulleys B0 wide, the belt B wide over them.
  double textY = dimY - 2 * h;
  if (Positive(widest)) {
    const double y = dimY - gap - widest / 2;
    auto side = [&](double x, const TDriveSpec::TPulley& p, double dimX) {
      const double r = Positive(p.Da) ? p.Da / 2 : p.D / 2;
      draw.Add(TDrivePart::SideCentreLine, TDriveLine{{x, y - widest / 2 - h}, {x, y + widest / 2 + h}});
      if (!Positive(s.PulleyWidth)) return;
      draw.Rectangle(TDrivePart::SideView, x - r, y - s.PulleyWidth / 2, x + r, y + s.PulleyWidth / 2);
      draw.Add(TDrivePart::SideWidth,
               TDriveDimension{{x + (dimX > x ? r : -r), y - s.PulleyWidth / 2},
                               {x + (dimX > x ? r : -r), y + s.PulleyWidth / 2}, {dimX, y}, 90, false});
    };
    side(0, s.Small, -outer1 - gap);
    side(a, s.Large, a + outer2 + gap);
    if (Positive(s.BeltWidth)) {
      draw.Rectangle(TDrivePart::SideView, -(r1 + std::max(back, 0.0)), y - s.BeltWidth / 2,
                     a + r2 + std::max(back, 0.0), y + s.BeltWidth / 2);
      draw.Add(TDrivePart::SideWidth,
               TDriveDimension{{a / 2, y - s.BeltWidth / 2}, {a / 2, y + s.BeltWidth / 2}, {a / 2, y}, 90, false});
    }
    textY = y - widest / 2 - 2.5 * h;
  }
  if (s.Zp > 0 && !s.BeltSign.empty())
    draw.Add(TDrivePart::BeltText,
             TDriveText{{-outer1, textY}, h,
                        Translate("Ремень %1 %2, zb = %3, b = %4, Lp = %5",
                                  {s.BeltSign, s.Designation, std::to_string(s.Zp), Number(s.BeltWidth),
                                   Number(s.BeltLength)})});
  else if (s.Zp > 0 && Positive(s.Module))
    draw.Add(TDrivePart::BeltText,
             TDriveText{{-outer1, textY}, h,
                        Translate("Ремень m = %1, zp = %2, b = %3, Lp = %4",
                                  {Number(s.Module), std::to_string(s.Zp), Number(s.BeltWidth), Number(s.BeltLength)}) +
                            (s.Designation.empty() ? "" : " " + s.Designation)});
  return model;
}
