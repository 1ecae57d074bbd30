/*
 * Draws the design space as one SVG document with two stacked panels over a shared tooth-count
 * axis: the narrowest belt width above, the band of centre distances below. ExplorePlotSvg first
 * scans the rows for their extremes, fits the axes and draws both grids, then lays each module's
 * curves and crosses over them, and last the numbered best drives and the legend. A module's index
 * sets its colour, its lane of crosses and, for ISO belts, its entry in the space's sections, so
 * the module list and the sections must run in the same order.
 */
#include "tools/toothedbelt/ExplorePlot.h"

#include <algorithm>
#include <cmath>

#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"
#include "tools/toothedbelt/CliText.h"
#include "tools/toothedbelt/Svg.h"

namespace {

using TPoint = TSvg::TPoint;

std::string U(const std::string& text) { return ToolText(text); }
std::string G(double x) { return FormatGeneral(x); }

const char* const Colours[] = {"#1f5fbf", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#17becf"};
// Colours repeat after the seventh module, so index 7 looks like index 0.
const char* ColourOf(std::size_t module) { return Colours[module % std::size(Colours)]; }

// Ticks at 1, 2 or 5 times a power of ten, about six of them, the ends on ticks.
struct TAxis {
  double Low = 0, High = 1, Step = 1;
  // Linear map that also runs backwards when from exceeds to; it needs High above Low.
  double Place(double x, double from, double to) const { return from + (x - Low) / (High - Low) * (to - from); }
};

TAxis NiceAxis(double low, double high, double leastStep = 0) {
  // Equal ends would give a zero span and a logarithm of zero, so they are moved apart first: 20
  // and 20 become 19 and 21.
  if (!(high > low)) {
    low -= 1;
    high += 1;
  }
  const double raw = (high - low) / 6;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power;
  // From 12 to 40 the raw step is 4.67 and the power 1; 5 is the first multiple to reach it, so
  // the axis runs from 10 to 40 in steps of 5.
  for (const double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * power >= raw) {
      step = factor * power;
      break;
    }
  // For tooth counts the least step of 1 keeps the ticks whole: 19 to 21 would otherwise be split
  // by 0.5.
  step = std::max(step, leastStep);
  return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// A panel of the chart: the plotting area in pixels and its value axis.
struct TPanel {
  double Top, Bottom;
  TAxis Y;
  // Pixels grow downwards, so Bottom comes first to put larger values higher: on an axis from 0 to
  // 50 between 340 and 60, 25 lands at 200.
  double At(double y) const { return Y.Place(y, Bottom, Top); }
};

constexpr double Width = 980, Height = 760, Left = 90, Right = 740;

void DrawPanel(TSvg& svg, const TPanel& panel, const TAxis& x, const std::string& title) {
  // Ticks are counted by index, and the half step of slack keeps the last one when rounding puts
  // it just past High.
  for (int i = 0; x.Low + i * x.Step <= x.High + x.Step / 2; ++i) {
    const double z = x.Low + i * x.Step, px = x.Place(z, Left, Right);
    svg.Line({px, panel.Top}, {px, panel.Bottom}, "#e4e4e4");
    svg.Line({px, panel.Bottom}, {px, panel.Bottom + 5}, "#000");
    svg.Text({px, panel.Bottom + 19}, G(z), 12, TSvg::TAnchor::Middle);
  }
  for (int i = 0; panel.Y.Low + i * panel.Y.Step <= panel.Y.High + panel.Y.Step / 2; ++i) {
    const double y = panel.Y.Low + i * panel.Y.Step, py = panel.At(y);
    svg.Line({Left, py}, {Right, py}, "#e4e4e4");
    svg.Line({Left - 5, py}, {Left, py}, "#000");
    svg.Text({Left - 8, py + 4}, G(y), 12, TSvg::TAnchor::End);
  }
  svg.Rect({Left, panel.Top}, Right - Left, panel.Bottom - panel.Top, "#000", "none");
  svg.Text({Left - 58, (panel.Top + panel.Bottom) / 2}, title, 13, TSvg::TAnchor::Middle, "#000", false, -90);
}

// Runs of consecutive rows of one module that have a belt.
std::vector<std::vector<const TExploreRow*>> BeltRuns(const std::vector<const TExploreRow*>& rows) {
  std::vector<std::vector<const TExploreRow*>> runs;
  bool open = false;
  for (const TExploreRow* row : rows) {
    // A row without a belt closes the run, so no line or band bridges a gap: belt counts 2, 0, 1,
    // 3 give runs of one and two rows.
    if (row->Belts == 0) {
      open = false;
      continue;
    }
    if (!open) runs.emplace_back();
    runs.back().push_back(row);
    open = true;
  }
  return runs;
}

void Cross(TSvg& svg, TPoint at, const std::string& colour) {
  const double r = 4;
  svg.Line({at.first - r, at.second - r}, {at.first + r, at.second + r}, colour, 1.6);
  svg.Line({at.first - r, at.second + r}, {at.first + r, at.second - r}, colour, 1.6);
}

}  // namespace

std::string ExplorePlotSvg(const TCliOptions& o, const TarModule& modules, const TExploreSpace& space,
                           const std::vector<std::size_t>& best) {
  TSvg svg(Width, Height);
  svg.Text({Left, 30},
           U("Варианты передачи: P = ") + G(o.Power) + U(" кВт, n1 = ") + G(o.Speed) + U(" об/мин, U = ") + G(o.Ratio) +
               (space.Family == TTableFamily::Iso ? ", Ka = " : ", Kd = ") + G(o.Kd),
           16, TSvg::TAnchor::Start, "#000", true);

  double zLow = 1e9, zHigh = -1e9, bHigh = 0, aLow = 1e9, aHigh = 0;
  for (const auto& row : space.Rows) {
    zLow = std::min(zLow, double(row.Z1));
    zHigh = std::max(zHigh, double(row.Z1));
    // Beltless rows widen the tooth axis, as they still need a cross, but hold zeros that would
    // spoil the value ranges.
    if (row.Belts == 0) continue;
    bHigh = std::max(bHigh, row.BMin);
    aLow = std::min(aLow, row.AMin);
    aHigh = std::max(aHigh, row.AMax);
  }
  // Without rows the seeds are still crossed; 0 and 0 let NiceAxis build an axis from -1 to 1.
  if (space.Rows.empty()) zLow = zHigh = 0;
  if (aLow > aHigh) aLow = 0, aHigh = 1;
  const TAxis x = NiceAxis(zLow, zHigh, 1);
  const TPanel widths{60, 340, NiceAxis(0, bHigh > 0 ? bHigh : 1)};
  const TPanel centres{400, 680, NiceAxis(aLow, aHigh)};
  DrawPanel(svg, widths, x, U("Наименьшая ширина ремня BMIN, мм"));
  DrawPanel(svg, centres, x, U("Межосевое расстояние AMIN … AMAX, мм"));
  svg.Text({(Left + Right) / 2, centres.Bottom + 42}, U("Число зубьев малого шкива Z1"), 13, TSvg::TAnchor::Middle);

  const auto px = [&](int z1) { return x.Place(z1, Left, Right); };
  for (std::size_t m = 0; m < modules.size(); ++m) {
    std::vector<const TExploreRow*> rows;
    for (const auto& row : space.Rows)
      if (row.M == modules[m]) rows.push_back(&row);
    const std::string colour = ColourOf(m);
    const std::string module = space.Family == TTableFamily::Iso
                                   ? "data-section=\"" + U(space.Sections.at(m)) + "\""
                                   : "data-module=\"" + G(modules[m]) + "\"";
    svg.BeginGroup("class=\"belts\" " + module);
    for (const auto& run : BeltRuns(rows)) {
      std::vector<TPoint> line, band, upper, lower;
      for (const TExploreRow* r : run) {
        line.push_back({px(r->Z1), widths.At(r->BMin)});
        upper.push_back({px(r->Z1), centres.At(r->AMax)});
        lower.push_back({px(r->Z1), centres.At(r->AMin)});
      }
      band = upper;
      // The lower edge is appended backwards, so the outline goes out along AMAX and back along
      // AMIN without crossing itself.
      band.insert(band.end(), lower.rbegin(), lower.rend());
      if (run.size() > 1) {
        svg.Polygon(band, colour, 0.18);
        svg.Polyline(line, colour, 2);
      } else {
        // One count alone encloses no area, so its range is a vertical stroke.
        svg.Line(upper.front(), lower.front(), colour, 3);
      }
      svg.Polyline(upper, colour, 1);
      svg.Polyline(lower, colour, 1);
      for (const auto& point : line) svg.Circle(point, 2.5, colour, colour);
    }
    svg.EndGroup();
    // Counts without a belt: a cross in a lane of the module's own at the foot of each panel.
    svg.BeginGroup("class=\"no-belt\" " + module);
    // The lanes rise 11 pixels apart: in the upper panel the first three modules' crosses sit at
    // 331, 320 and 309.
    for (const TExploreRow* r : rows)
      if (r->Belts == 0)
        for (const TPanel* panel : {&widths, &centres}) Cross(svg, {px(r->Z1), panel->Bottom - 9 - 11.0 * m}, colour);
    svg.EndGroup();
  }
  svg.BeginGroup("class=\"best\"");
  for (std::size_t rank = 0; rank < best.size(); ++rank) {
    const TExploreRow& r = space.Rows[best[rank]];
    const TPoint at{px(r.Z1), widths.At(r.BMin)};
    // Neighbouring counts are often all three: the numbers stand apart above, on leaders.
    const TPoint label{at.first + 14 + 16.0 * rank, at.second - 22 - 16.0 * rank};
    svg.Circle(at, 7, "#000", "none", 1.5);
    svg.Line({at.first + 5, at.second - 5}, {label.first - 3, label.second + 3}, "#000", 0.8);
    svg.Text({label.first, label.second}, std::to_string(rank + 1), 13, TSvg::TAnchor::Start, "#000", true);
  }
  svg.EndGroup();

  // The legend, right of the panels.
  const double lx = Right + 24;
  // The running baseline that each legend entry advances, so an entry added in between pushes the
  // rest down.
  double ly = widths.Top + 14;
  const bool iso = space.Family == TTableFamily::Iso;
  svg.Text({lx, ly}, U(iso ? "Сечение" : "Модуль"), 13, TSvg::TAnchor::Start, "#000", true);
  svg.BeginGroup("class=\"legend\"");
  for (std::size_t m = 0; m < modules.size(); ++m) {
    ly += 22;
    svg.Polygon({{lx, ly - 9}, {lx + 30, ly - 9}, {lx + 30, ly + 3}, {lx, ly + 3}}, ColourOf(m), 0.18);
    svg.Line({lx, ly - 3}, {lx + 30, ly - 3}, ColourOf(m), 2);
    svg.Circle({lx + 15, ly - 3}, 2.5, ColourOf(m), ColourOf(m));
    svg.Text({lx + 38, ly + 1}, iso ? U(space.Sections.at(m)) + " ISO 5296" : "m = " + G(modules[m]) + U(" мм"), 13);
  }
  ly += 34;
  Cross(svg, {lx + 15, ly - 4}, "#000");
  svg.Text({lx + 38, ly + 1}, U("нет допустимого"), 13);
  svg.Text({lx + 38, ly + 17}, U("ремня"), 13);
  ly += 40;
  svg.Circle({lx + 15, ly - 4}, 8, "#000", "none", 1.5);
  svg.Text({lx + 38, ly + 1}, U("наиболее компактные:"), 13);
  svg.Text({lx + 38, ly + 17}, U("наименьший D2,"), 13);
  svg.Text({lx + 38, ly + 33}, U("затем BMIN"), 13);
  ly += 56;
  svg.Text({lx, ly}, U("Полоса: от AMIN"), 13);
  svg.Text({lx, ly + 16}, U("до AMAX"), 13);
  svg.EndGroup();
  return svg.Document();
}
