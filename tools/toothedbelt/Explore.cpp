#include "tools/toothedbelt/Explore.h"

#include <algorithm>

#include "tools/toothedbelt/CliDrive.h"

namespace {

TExploreRow RowOf(double module, int z1, const TStepResult<TBeltList>& list, const TToothedBelt& belt) {
  TExploreRow row;
  row.M = module;
  row.Z1 = z1;
  if (!list) return row;
  row.Calculated = true;
  row.Z2 = list->Pulleys.Z2;
  row.D1 = list->Pulleys.D1;
  row.D2 = list->Pulleys.D2;
  const auto& variants = list->Variants;
  // Every belt of the drive runs at the same speed; without one it is the preliminary geometry's.
  row.V = variants.empty() ? RoundDecimal(3, belt.GetResults()[BeltSlot::BeltSpeed]) : variants.front().V;
  SummariseBelts(row, variants);
  if (variants.empty()) return row;
  const auto by = [](double TBeltVariant::*field) {
    return [field](const TBeltVariant& a, const TBeltVariant& b) { return a.*field < b.*field; };
  };
  row.Beyond = std::min_element(variants.begin(), variants.end(), by(&TBeltVariant::B))->BEYOND != 0;
  row.B0Min = std::min_element(variants.begin(), variants.end(), by(&TBeltVariant::B0))->B0;
  return row;
}

}  // namespace

TExploreSpace ExploreSpace(const TToothedBelt& started, const TBeltInput& input, const TarModule& modules) {
  // Each drive starts from the started object; its steps give back why it has no belt.
  const auto fresh = [&started] { return TToothedBelt(started); };
  TExploreSpace space;
  // The whole space from the tables the start read.
  const auto tables = started.CurrentTables();
  for (const double module : modules) {
    TBeltInput drive = input;
    drive.Module = module;
    TToothedBelt limits = fresh();
    limits.SetInputData(drive);
    {
      const TBeltSession session(limits, tables);
      limits.LoadDriveParams();
    }
    const TBeltResults r = limits.GetResults();
    const int z1Min = r.AsInteger(BeltSlot::Z1Min), z1Max = r.AsInteger(BeltSlot::Z1Max);
    const auto calc = [&](int z1, TToothedBelt& belt) {
      drive.Z1 = z1;
      return CalcDrive(belt, drive, tables);
    };
    // A ratio outside the module's range stops every drive of it at the same check: one is enough.
    if (z1Max < z1Min || input.Ratio < 1 || input.Ratio > r[BeltSlot::RatioMax]) {
      TToothedBelt belt = fresh();
      space.EmptyModules.push_back({module, ReasonOf(calc(z1Min, belt)), {}});
      continue;
    }
    for (int z1 = z1Min; z1 <= z1Max; ++z1) {
      TToothedBelt belt = fresh();
      const TStepResult<TBeltList> list = calc(z1, belt);
      TExploreRow row = RowOf(module, z1, list, belt);
      if (row.Belts == 0) row.Reason = ReasonOf(list);
      space.Rows.push_back(std::move(row));
    }
  }
  return space;
}

std::vector<std::size_t> MostCompact(const std::vector<TExploreRow>& rows, std::size_t count) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Belts > 0 && !rows[i].Beyond) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&rows](std::size_t a, std::size_t b) {
    if (rows[a].D2 != rows[b].D2) return rows[a].D2 < rows[b].D2;
    return rows[a].BMin < rows[b].BMin;
  });
  if (order.size() > count) order.resize(count);
  return order;
}
