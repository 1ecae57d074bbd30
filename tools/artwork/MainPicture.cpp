/*
 * Composes the main picture on one sketch: two meshing gears, a column of formulas and a hub
 * section, then reads it back as palette indices. The helpers share the sketch's cairo context, so
 * pen, dash and path carry over from one to the next. Each helper therefore sets its own pen, and
 * those that use dashes end with Solid. Later drawing covers earlier drawing, which makes the
 * order of calls matter.
 */
#include <numbers>
#include <cmath>

#include "tools/artwork/Formula.h"
#include "tools/artwork/Gear.h"
#include "tools/artwork/Pictures.h"
#include "tools/artwork/Sketch.h"

namespace artwork {
namespace {

// Only lays down the path; the caller then strokes it or clips to it. The list must not be empty,
// because front() is read first.
void Polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points) {
  cairo_move_to(cr, points.front().first, points.front().second);
  for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

// Cross lines through a centre, reaching `reach` each way.
void CentreMarks(TSketch& s, double cx, double cy, double reach) {
  s.Pen(Black, 1);
  s.DashDot();
  s.Line(cx - reach, cy + 0.5, cx + reach, cy + 0.5);
  s.Line(cx + 0.5, cy - reach, cx + 0.5, cy + reach);
  s.Solid();
}

// A bore with its keyway opening towards `angle`.
void Bore(TSketch& s, double cx, double cy, double r, double keyWidth, double keyDepth, double angle) {
  cairo_t* cr = s.Cr();
  // The angle at which the keyway's sides meet the circle. With width 0.1 and radius 0.2 it is
  // asin(0.25), about 14.5 degrees; a keyway wider than the bore would give NaN.
  const double half = std::asin(keyWidth / 2 / r);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_arc(cr, 0, 0, r, half, 2 * std::numbers::pi - half);
  cairo_line_to(cr, r + keyDepth, -keyWidth / 2);
  cairo_line_to(cr, r + keyDepth, keyWidth / 2);
  cairo_close_path(cr);
  // Cairo does not save the path with the state, so the outline survives this and is stroked
  // afterwards.
  cairo_restore(cr);
  cairo_stroke(cr);
}

void Wheel(TSketch& s, const TGear& g, TPen line, TPen fine, bool webHoles) {
  const double rf = g.RootRadius();
  s.Pen(fine, 1);
  if (webHoles) {
    const double rim = rf - 1.3 * g.Module, hub = 0.3 * rim;
    s.Circle(g.CentreX, g.CentreY, rim);
    s.Circle(g.CentreX, g.CentreY, hub);
    for (int k = 0; k < 6; ++k) {
      // The phase is multiplied by zero, so the holes stay at 30, 90, 150 degrees and so on
      // however the teeth are turned.
      const double a = g.Phase * 0 + std::numbers::pi / 6 + k * std::numbers::pi / 3, rr = (rim + hub) / 2;
      s.Circle(g.CentreX + rr * std::cos(a), g.CentreY + rr * std::sin(a), (rim - hub) * 0.3);
    }
  } else {
    s.Circle(g.CentreX, g.CentreY, 0.42 * rf);
  }
  s.Pen(line, 2);
  // With y pointing down, minus a quarter turn opens the keyway upwards.
  Bore(s, g.CentreX, g.CentreY, 0.2 * rf, 0.1 * rf, 0.06 * rf, -std::numbers::pi / 2);
  Polygon(s.Cr(), GearOutline(g));
  cairo_stroke(s.Cr());
  s.Pen(fine, 1);
  s.DashDot(0.8);
  s.Circle(g.CentreX, g.CentreY, g.PitchRadius());
  s.Solid();
}

void Wheels(TSketch& s) {
  TGear big{110, 218, 7, 26, 0.2};
  TGear small{0, 0, 7, 17, 0};
  // Pitch circles must touch: 7 * 26 / 2 + 7 * 17 / 2 = 91 + 59.5 = 150.5 pixels, laid off up and
  // to the right.
  const double distance = big.PitchRadius() + small.PitchRadius(), line = -45 * std::numbers::pi / 180;
  small.CentreX = big.CentreX + distance * std::cos(line);
  small.CentreY = big.CentreY + distance * std::sin(line);
  // Needs both centres, so it follows their placing.
  small.Phase = MeshingPhase(big, small);
  Wheel(s, big, Red, Maroon, true);
  Wheel(s, small, Blue, Navy, false);
  CentreMarks(s, big.CentreX, big.CentreY, big.TipRadius() + 8);
  CentreMarks(s, small.CentreX, small.CentreY, small.TipRadius() + 5);
}

TBox Formulas(double k) {
  auto t = [k](std::u32string_view text) { return Text(text, k); };
  auto sub = [k](std::u32string_view base, std::u32string_view index) { return Sub(Text(base, k), index, k); };
  const double sp = 2 * k;
  std::vector<TBox> lines{
      Row({sub(U"T", U"1"), t(U"="), Frac(Row({t(U"9550"), sub(U"P", U"1")}, sp), sub(U"n", U"1"), k)}, sp),
      Row({sub(U"F", U"t"), t(U"="), Frac(Row({t(U"2000"), sub(U"T", U"1")}, sp), sub(U"d", U"1"), k)}, sp),
      Row({sub(U"σ", U"H"), t(U"="), sub(U"Z", U"E"), sub(U"Z", U"H"),
           Root(Frac(Row({sub(U"F", U"t"), t(U"(u+1)")}, sp * 0.5), Row({t(U"b"), sub(U"d", U"1"), t(U"u")}, sp * 0.5), k), k),
           t(U"≤"), Row({t(U"["), sub(U"σ", U"H"), t(U"]")})}, sp),
      Row({sub(U"σ", U"F"), t(U"="), Frac(Row({sub(U"Y", U"F"), sub(U"Y", U"β"), sub(U"F", U"t")}, sp * 0.5),
                                          Row({t(U"b"), t(U"m")}, sp * 0.5), k),
           t(U"≤"), Row({t(U"["), sub(U"σ", U"F"), t(U"]")})}, sp),
      Row({t(U"a"), t(U"="), Frac(Row({t(U"m("), sub(U"z", U"1"), t(U"+"), sub(U"z", U"2"), t(U")")}), t(U"2"), k)}, sp),
      Row({t(U"u"), t(U"="), Frac(sub(U"z", U"2"), sub(U"z", U"1"), k), t(U"  "), t(U"d"), t(U"="), t(U"mz")}, sp),
  };
  TBox column;
  const double lead = 8 * k;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    column.Width = std::max(column.Width, lines[i].Width);
    // The column's baseline is that of its first line, so everything below counts as descent.
    column.Descent += (i ? lines[i].Ascent + lead : 0) + lines[i].Descent;
  }
  column.Ascent = lines.front().Ascent;
  column.Draw = [lines, lead](cairo_t* cr, double x, double baseline) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i) baseline += lines[i - 1].Descent + lead + lines[i].Ascent;
      // Only the drawn position is rounded; the running baseline keeps its fraction, so rounding
      // errors do not add up.
      lines[i].Draw(cr, x, std::round(baseline));
    }
  };
  return column;
}

// Section of a wheel through its axis: rim, web and hub hatched, the bore between.
void HubSection(TSketch& s, double cx, double cy) {
  cairo_t* cr = s.Cr();
  auto half = [&](double sign, double bore) {
    // Points are distances from the axis, and sign mirrors them above or below it.
    const std::vector<std::pair<double, double>> p{
        {-20, bore}, {-20, 17}, {-5, 17}, {-5, 37}, {-24, 37}, {-24, 47}, {24, 47}, {24, 37}, {5, 37}, {5, 17}, {20, 17}, {20, bore}};
    std::vector<std::pair<double, double>> q;
    for (auto [x, y] : p) q.emplace_back(cx + x, cy + sign * y);
    return q;
  };
  for (double sign : {-1.0, 1.0}) {
    // The upper half starts 11 from the axis and the lower 8, leaving an unhatched strip above the
    // bore line.
    const auto outline = half(sign, sign < 0 ? 11 : 8);
    cairo_save(cr);
    Polygon(cr, outline);
    cairo_clip(cr);
    s.Pen(Maroon, 1);
    for (double d = -140; d < 140; d += 5) s.Line(cx + d - 60, cy + 60, cx + d + 60, cy - 60);
    // Lifts the clip before the outline is stroked, or the outer half of its width would be cut
    // off. Clipping also used up the path, so it is laid again.
    cairo_restore(cr);
    s.Pen(Black, 2);
    Polygon(cr, outline);
    cairo_stroke(cr);
  }
  s.Pen(Black, 1);
  s.Line(cx - 20, cy - 8.5, cx + 20, cy - 8.5);
  s.Line(cx - 20, cy + 8.5, cx + 20, cy + 8.5);
  s.DashDot(0.7);
  s.Line(cx - 34, cy + 0.5, cx + 34, cy + 0.5);
  s.Line(cx - 30, cy - 41.5, cx + 30, cy - 41.5);
  s.Line(cx - 30, cy + 42.5, cx + 30, cy + 42.5);
  s.Solid();
}

}  // namespace

TIndexImage MainPicture() {
  TSketch s(453, 365, White);
  Wheels(s);
  const TBox formulas = Formulas(1.0);
  // The boxes' bars and root signs set no pen themselves.
  s.Pen(Black, 1);
  formulas.Draw(s.Cr(), 298, 30);
  HubSection(s, 376, 300);
  return s.Pixels();
}

}  // namespace artwork
