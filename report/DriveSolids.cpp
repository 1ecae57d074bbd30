#include "report/DriveSolids.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"

namespace {

constexpr double Pi = std::numbers::pi;
// Within this of a piece's end a crossing still counts as on the piece (the pieces meet tangentially).
constexpr double OnPiece = 1e-9;

bool Positive(double v) { return std::isfinite(v) && v > 0; }

TDrivePoint Plus(TDrivePoint a, TDrivePoint b, double s = 1) { return {a.X + s * b.X, a.Y + s * b.Y}; }
TDrivePoint Minus(TDrivePoint a, TDrivePoint b) { return {a.X - b.X, a.Y - b.Y}; }
double Dot(TDrivePoint a, TDrivePoint b) { return a.X * b.X + a.Y * b.Y; }
double Cross(TDrivePoint a, TDrivePoint b) { return a.X * b.Y - a.Y * b.X; }
double Length(TDrivePoint a) { return std::hypot(a.X, a.Y); }
TDrivePoint Direction(double angle) { return {std::cos(angle), std::sin(angle)}; }

std::string Number(double v, int decimals = 3) {
  const double scale = std::pow(10.0, decimals);
  return FormatGeneral(std::round(v * scale) / scale);
}

void AddLine(TProfileLoop& loop, TDrivePoint from) {
  loop.Points.push_back(from);
  loop.Edges.push_back({});
}
void AddArc(TProfileLoop& loop, TDrivePoint from, TDrivePoint centre, double radius, bool ccw = true) {
  loop.Points.push_back(from);
  loop.Edges.push_back({true, centre, radius, ccw});
}

// The same loop run the other way round: the solid moves to its other side.
TProfileLoop Reversed(const TProfileLoop& loop) {
  TProfileLoop r;
  const std::size_t n = loop.Points.size();
  for (std::size_t j = 0; j < n; ++j) {
    TProfileEdge e = loop.Edges[(2 * n - j - 1) % n];
    e.Ccw = !e.Ccw;
    r.Points.push_back(loop.Points[(n - j) % n]);
    r.Edges.push_back(e);
  }
  return r;
}

// A pulley's outline about its own centre, counter-clockwise: for each groove from its first axis
// on (radians) its flank, its bottom on the root circle, its other flank, then the land on the
// outside circle to the next groove. Empty when the grooves leave no land between them.
TProfileLoop PulleyOutline(const TDriveSpec::TPulley& p, const TGrooveShape& g, double firstAxis) {
  TProfileLoop loop;
  const double ra = p.Da / 2, rf = p.Df / 2, step = 2 * Pi / p.Z;
  if (!(2 * std::asin(g.Half / ra) < step)) return loop;
  // Where the flank (across = Half − (Mouth − along)·tan) meets the root circle.
  const double t = std::tan(g.HalfAngle), c = g.Half - g.Mouth * t;
  const bool flat = g.BottomHalf > 0;
  const double along = flat ? (-c * t + std::sqrt(c * c * t * t - (1 + t * t) * (c * c - rf * rf))) / (1 + t * t)
                            : g.Bottom;
  const double across = flat ? c + along * t : 0;
  const TDrivePoint centre{0, 0};
  for (int k = 0; k < p.Z; ++k) {
    const double axis = firstAxis + k * step;
    const TDrivePoint u = Direction(axis), v = Direction(axis + Pi / 2);
    auto at = [&](double a, double b) { return Plus(Plus(centre, u, a), v, b); };
    AddLine(loop, at(g.Mouth, -g.Half));
    if (flat) {
      AddArc(loop, at(along, -across), centre, rf);
      AddLine(loop, at(along, across));
    } else {
      AddLine(loop, at(along, 0));
    }
    AddArc(loop, at(g.Mouth, g.Half), centre, ra);
  }
  return loop;
}

// A pulley's bore: two half circles, clockwise as a hole runs.
TProfileLoop Bore(double diameter) {
  TProfileLoop loop;
  const double r = diameter / 2;
  AddArc(loop, {r, 0}, {0, 0}, r, false);
  AddArc(loop, {-r, 0}, {0, 0}, r, false);
  return loop;
}

// The belt's closed path at an offset from its pitch line, counter-clockwise from the small
// pulley's upper tangent point: its wrap on the small pulley, the lower run, the wrap on the large
// pulley, the upper run.
struct TPiece {
  bool Arc = false;
  TDrivePoint Centre, From, To;
  double Radius = 0, Start = 0, Sweep = 0, Length = 0, Offset = 0;
};
struct TFrame {
  TDrivePoint At, Out, Along;           // the point, the outward normal, the direction of travel
  const TPiece* Piece = nullptr;
};

class TBeltPath {
 public:
  TBeltPath(TDrivePoint c1, double r1, TDrivePoint c2, double r2, double beta, double offset) {
    const double up = Pi / 2 + beta, down = 3 * Pi / 2 - beta;
    const double q1 = r1 + offset, q2 = r2 + offset;
    FPieces[0] = {true, c1, Plus(c1, Direction(up), q1), Plus(c1, Direction(down), q1), q1, up, Pi - 2 * beta};
    FPieces[1] = {false, {}, FPieces[0].To, Plus(c2, Direction(down), q2)};
    FPieces[2] = {true, c2, FPieces[1].To, Plus(c2, Direction(up), q2), q2, down - 2 * Pi, Pi + 2 * beta};
    FPieces[3] = {false, {}, FPieces[2].To, FPieces[0].From};
    double offsetSoFar = 0;
    for (auto& piece : FPieces) {
      piece.Length = piece.Arc ? piece.Radius * piece.Sweep : Length(Minus(piece.To, piece.From));
      piece.Offset = offsetSoFar;
      offsetSoFar += piece.Length;
    }
    FLength = offsetSoFar;
  }

  double Total() const { return FLength; }
  const std::array<TPiece, 4>& Pieces() const { return FPieces; }

  const TPiece& PieceAt(double s) const {
    s = Wrapped(s);
    for (const auto& piece : FPieces)
      if (s < piece.Offset + piece.Length) return piece;
    return FPieces[3];
  }

  TFrame FrameAt(double s) const {
    const TPiece& piece = PieceAt(s);
    const double along = Wrapped(s) - piece.Offset;
    if (piece.Arc) {
      const double angle = piece.Start + along / piece.Radius;
      return {Plus(piece.Centre, Direction(angle), piece.Radius), Direction(angle), Direction(angle + Pi / 2), &piece};
    }
    const TDrivePoint d = Minus(piece.To, piece.From);
    const TDrivePoint t{d.X / piece.Length, d.Y / piece.Length};
    return {Plus(piece.From, t, along), {t.Y, -t.X}, t, &piece};
  }

  // Where the line from `from` along `direction` first crosses the path, nearest `near`; with the
  // path's length up to the crossing.
  std::optional<std::pair<TDrivePoint, double>> Crossing(TDrivePoint from, TDrivePoint direction, TDrivePoint near) const {
    std::optional<std::pair<TDrivePoint, double>> best;
    auto consider = [&](TDrivePoint x, double s) {
      if (!best || Length(Minus(x, near)) < Length(Minus(best->first, near))) best = {x, s};
    };
    for (const auto& piece : FPieces) {
      if (piece.Arc) {
        const TDrivePoint w = Minus(from, piece.Centre);
        const double b = Dot(direction, w), c = Dot(w, w) - piece.Radius * piece.Radius, disc = b * b - c;
        if (disc < 0) continue;
        for (double m : {-b - std::sqrt(disc), -b + std::sqrt(disc)}) {
          const TDrivePoint x = Plus(from, direction, m);
          double turn = std::remainder(std::atan2(x.Y - piece.Centre.Y, x.X - piece.Centre.X) - piece.Start, 2 * Pi);
          if (turn < -Pi / 2) turn += 2 * Pi;
          if (turn >= -OnPiece && turn <= piece.Sweep + OnPiece) consider(x, piece.Offset + piece.Radius * turn);
        }
      } else {
        const TDrivePoint d = Minus(piece.To, piece.From);
        const double det = Cross(direction, d);
        if (std::abs(det) < 1e-15) continue;
        const double t = Cross(direction, Minus(from, piece.From)) / det;
        if (t >= -OnPiece && t <= 1 + OnPiece) consider(Plus(piece.From, d, t), piece.Offset + t * piece.Length);
      }
    }
    return best;
  }

  double Wrapped(double s) const {
    s = std::fmod(s, FLength);
    return s < 0 ? s + FLength : s;
  }

 private:
  std::array<TPiece, 4> FPieces;
  double FLength = 0;
};

// One tooth of the belt: where its flanks leave the root line, and its tip's corners.
struct TTooth {
  TDrivePoint RootRear, TipRear, TipFront, RootFront;
  double RearAt = 0, FrontAt = 0;       // along the root line
};

class TBeltBuilder {
 public:
  TBeltBuilder(const TDriveSpec& s, const TBeltPath& pitch, const TBeltPath& root)
      : S(s), FPitch(pitch), FRoot(root) {}

  // The tooth centred on the pitch line at s: its flanks at half the section's angle to its axis,
  // through the root corners S apart (a chord of the root circle on a wrap), its tip H in from the
  // root on the axis. A flank ends where it meets the root line, on whichever piece that is.
  std::optional<TTooth> Tooth(double s) const {
    const TFrame f = FPitch.FrameAt(s);
    const double w = S.ToothWidth / 2, half = S.ToothAngle / 2 * Pi / 180;
    TDrivePoint axis, corner[2];
    if (f.Piece->Arc) {
      const double ra = f.Piece->Radius - S.Sigma;
      axis = Plus(f.Piece->Centre, f.Out, ra);
      const TDrivePoint foot = Plus(f.Piece->Centre, f.Out, std::sqrt(ra * ra - w * w));
      corner[0] = Plus(foot, f.Along, -w), corner[1] = Plus(foot, f.Along, w);
    } else {
      axis = Plus(f.At, f.Out, -S.Sigma);
      corner[0] = Plus(axis, f.Along, -w), corner[1] = Plus(axis, f.Along, w);
    }
    TTooth tooth;
    for (int side = 0; side < 2; ++side) {
      const double sign = side == 0 ? -1 : 1;
      // Inwards and towards the axis.
      const TDrivePoint in = Plus(TDrivePoint{-std::cos(half) * f.Out.X, -std::cos(half) * f.Out.Y}, f.Along, -sign * std::sin(half));
      const double reach = (S.ToothHeight + Dot(Minus(corner[side], axis), f.Out)) / std::cos(half);
      const TDrivePoint tip = Plus(corner[side], in, reach);
      const auto root = FRoot.Crossing(tip, {-in.X, -in.Y}, corner[side]);
      if (!root) return std::nullopt;
      (side == 0 ? tooth.TipRear : tooth.TipFront) = tip;
      (side == 0 ? tooth.RootRear : tooth.RootFront) = root->first;
      (side == 0 ? tooth.RearAt : tooth.FrontAt) = root->second;
    }
    return tooth;
  }

  // The root line from one tooth's front to the next's rear (lengths unwrapped), as edges of the
  // loop: the tangent points it passes become points of the loop.
  void Root(TProfileLoop& loop, TDrivePoint from, double fromAt, double toAt) const {
    std::vector<double> at{fromAt};
    for (double lap = std::floor(fromAt / FRoot.Total()) * FRoot.Total(); lap < toAt; lap += FRoot.Total())
      for (const auto& piece : FRoot.Pieces()) {
        const double j = lap + piece.Offset;
        if (j > fromAt + 1e-7 && j < toAt - 1e-7) at.push_back(j);
      }
    at.push_back(toAt);
    for (std::size_t i = 0; i + 1 < at.size(); ++i) {
      const TPiece& piece = FRoot.PieceAt((at[i] + at[i + 1]) / 2);
      const TDrivePoint p = i == 0 ? from : FRoot.FrameAt(at[i]).At;
      if (piece.Arc) AddArc(loop, p, piece.Centre, piece.Radius);
      else AddLine(loop, p);
    }
  }

 private:
  const TDriveSpec& S;
  const TBeltPath& FPitch;
  const TBeltPath& FRoot;
};

}  // namespace

TDriveSolids BuildDriveSolids(const TDriveSpec& s) {
  TDriveSolids solids;
  const TGrooveShape g1 = GrooveOf(s, s.Small), g2 = GrooveOf(s, s.Large);
  const bool section = Positive(s.Sigma) && Positive(s.ToothHeight) && s.BeltHeight > s.ToothHeight &&
                       Positive(s.ToothWidth) && Positive(s.ToothAngle) && s.ToothAngle < 180;
  if (!(g1.HalfAngle > 0 && g2.HalfAngle > 0 && section && Positive(s.ExactA) && Positive(s.Small.D) &&
        Positive(s.Large.D) && s.Zp > 0 && Positive(s.Pitch) && Positive(s.PulleyWidth) && Positive(s.BeltWidth)))
    return solids;
  // The belt's tooth roots on the outside circles: its pitch line on circles k times the pitch circles.
  const double k = (s.Small.Da / 2 + s.Sigma) / (s.Small.D / 2);
  const double ax = k * s.ExactA, r1 = k * s.Small.D / 2, r2 = k * s.Large.D / 2;
  if (!(std::abs(r2 - r1) < ax)) return solids;
  const double beta = std::asin((r2 - r1) / ax);
  const TDrivePoint c1{0, 0}, c2{ax, 0};
  const TBeltPath pitch(c1, r1, c2, r2, beta, 0), root(c1, r1, c2, r2, beta, -s.Sigma);
  const double back = s.BeltHeight - s.ToothHeight - s.Sigma;
  // zp teeth k·p apart fill the pitch line: AEX is where zp·p fits the pitch circles.
  const double spacing = pitch.Total() / s.Zp;
  if (!(std::abs(spacing - k * s.Pitch) < 1e-6 * spacing) || !(s.ToothWidth < spacing)) return solids;

  // One tooth centred in the small pulley's groove nearest the middle of its wrap (grooves as the
  // drawing places them, the first on the vertical axis).
  const double step1 = 2 * Pi / s.Small.Z;
  const double groove1 = Pi / 2 + std::round((Pi / 2) / step1) * step1;
  const double first = r1 * (groove1 - pitch.Pieces()[0].Start);
  const TBeltBuilder belt(s, pitch, root);
  std::vector<TTooth> teeth;
  const double lap = root.Total();
  const TPiece& wrap2 = pitch.Pieces()[2];
  const double middle2 = wrap2.Offset + wrap2.Length / 2;
  double nearest = 0;
  for (int i = 0; i < s.Zp; ++i) {
    const double at = first + i * spacing;
    auto tooth = belt.Tooth(at);
    if (!tooth) return solids;
    // Lengths along the root line increasing from tooth to tooth.
    while (!teeth.empty() && tooth->RearAt < teeth.back().FrontAt - lap / 2) tooth->RearAt += lap;
    while (tooth->FrontAt < tooth->RearAt - lap / 2) tooth->FrontAt += lap;
    if (!teeth.empty() && !(tooth->RearAt > teeth.back().FrontAt)) return solids;
    teeth.push_back(*tooth);
    if (std::abs(pitch.Wrapped(at) - middle2) < std::abs(pitch.Wrapped(nearest) - middle2)) nearest = at;
  }
  if (!(teeth.front().RearAt + lap > teeth.back().FrontAt)) return solids;
  // Counter-clockwise along the root line, the teeth inwards from it; the belt lies outside it.
  TProfileLoop inner;
  for (std::size_t i = 0; i < teeth.size(); ++i) {
    const TTooth& t = teeth[i];
    AddLine(inner, t.RootRear);
    AddLine(inner, t.TipRear);
    AddLine(inner, t.TipFront);
    const double next = i + 1 < teeth.size() ? teeth[i + 1].RearAt : teeth.front().RearAt + lap;
    belt.Root(inner, t.RootFront, t.FrontAt, next);
  }
  TProfileLoop outside;
  const TBeltPath backPath(c1, r1, c2, r2, beta, back);
  for (const auto& piece : backPath.Pieces()) {
    if (piece.Arc) AddArc(outside, piece.From, piece.Centre, piece.Radius);
    else AddLine(outside, piece.From);
  }

  // The large pulley turned so that a groove takes the tooth nearest the middle of its wrap.
  const double axis2 = wrap2.Start + (pitch.Wrapped(nearest) - wrap2.Offset) / wrap2.Radius;
  // A belt of the module's, or one named by its codes (ISO 5296: "300H200").
  const bool bySign = !s.BeltSign.empty();
  const std::string kind = bySign ? s.BeltSign : Number(s.Module);
  TDriveSolid small{Translate(bySign ? "Шкив z1 = %1, %2" : "Шкив z1 = %1, m = %2", {std::to_string(s.Small.Z), kind}),
                    "small_pulley", c1, PulleyOutline(s.Small, g1, groove1), {}, s.PulleyWidth};
  TDriveSolid large{Translate(bySign ? "Шкив z2 = %1, %2" : "Шкив z2 = %1, m = %2", {std::to_string(s.Large.Z), kind}),
                    "large_pulley", c2,
                    PulleyOutline(s.Large, g2, axis2), {}, s.PulleyWidth};
  if (small.Outside.Points.empty() || large.Outside.Points.empty()) return solids;
  for (auto [solid, p] : {std::pair{&small, &s.Small}, std::pair{&large, &s.Large}})
    if (Positive(p->Bore)) {
      if (!(p->Bore < p->Df)) return solids;
      solid->Holes.push_back(Bore(p->Bore));
    }
  TDriveSolid band{Translate(bySign ? "Ремень %1, zp = %2, b = %3" : "Ремень m = %1, zp = %2, b = %3",
                             {kind, std::to_string(s.Zp), Number(s.BeltWidth)}),
                   "belt", c1, std::move(outside), {Reversed(inner)}, s.BeltWidth};
  solids.Parts = {std::move(small), std::move(large), std::move(band)};
  solids.K = k;
  solids.AxisDistance = ax;
  solids.Name = Translate(bySign ? "Передача %1, z1 = %2, z2 = %3, zp = %4, b = %5"
                                 : "Передача m = %1, z1 = %2, z2 = %3, zp = %4, b = %5",
                          {kind, std::to_string(s.Small.Z), std::to_string(s.Large.Z), std::to_string(s.Zp),
                           Number(s.BeltWidth)}) +
                (s.Designation.empty() ? "" : ", " + s.Designation);
  solids.Description = {
      Translate("A = %1 мм: межосевое расстояние расчета", {Number(s.A)}),
      Translate("AEX = %1 мм: при нем zp·p ложится точно на делительные окружности", {Number(s.ExactA, 4)}),
      Translate("AX = %1 мм = k·AEX, k = %2: расстояние осей модели, ремень в зацеплении по наружным окружностям шкивов",
                {Number(ax, 4), Number(k, 6)})};
  solids.Built = true;
  return solids;
}
