// Run from the build tree's top folder, where the tables are: ./engine_bench
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/CalcState.h"
#include "engine/Dbf.h"
#include "engine/clsToothedBelt.h"

namespace {

const std::string Tables = "./";

TBeltInput ExampleInput() {
  TBeltInput in;
  in.TablesDir = Tables;
  in.Profile = 1;
  in.Power = 5.5;
  in.Speed = 1450;
  in.Ratio = 2;
  in.Z1 = 20;
  in.Kd = 1;
  return in;
}

// What the project form and the variant table ask of the object, module selection to the last variant.
void WholeCalculation(benchmark::State& state) {
  std::size_t variants = 0;
  for (auto _ : state) {
    TToothedBelt belt;   // no error box: the messages stay unshown
    TBeltInput in = ExampleInput();
    belt.SetInputData(in);
    if (!belt.SelectModules()) state.SkipWithError("no module");
    in.Module = belt.GetModules().front();
    belt.SetInputData(in);
    belt.LoadDriveParams();
    if (!belt.CheckInputRanges()) state.SkipWithError("out of range");
    belt.SelectBeltTeeth();
    double sum = 0;
    variants = 0;
    for (std::uint16_t zp : belt.GetZpList()) {
      if (!belt.CalcVariant(zp)) continue;
      const TBeltResults r = belt.GetResults();
      for (int slot = BeltSlot::CentreDist; slot <= BeltSlot::Df2; ++slot) sum += RoundDecimal(3, r[slot]);
      ++variants;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["variants"] = static_cast<double>(variants);
}
BENCHMARK(WholeCalculation);

// The tables that calculation opens, as often as it opens them (23 variants: one width look-up each),
// each opened and read row by row without any calculation.
void TableReadingOfTheCalculation(benchmark::State& state) {
  const std::vector<std::pair<const char*, int>> opens = {
      {"torv_b23.dbf", 3 + 4 + 4},   // module selection's three passes, two range checks of four edges
      {"torv_b24.dbf", 1}, {"torv_b21.dbf", 1}, {"torv_b25.dbf", 1}, {"torv_b26.dbf", 23}};
  for (auto _ : state) {
    double sum = 0;
    for (const auto& [name, count] : opens) {
      for (int i = 0; i < count; ++i) {
        TDbf dbf;
        dbf.SetTableName(Tables + name);
        dbf.Open();
        const std::string column = std::string(name) == "torv_b25.dbf" ? "ZP" : std::string(name) == "torv_b26.dbf" ? "B" : "M";
        for (dbf.First(); !dbf.Eof(); dbf.Next()) sum += dbf.FieldByName(column).AsFloat();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(TableReadingOfTheCalculation);

void OpenOneTable(benchmark::State& state) {
  for (auto _ : state) {
    TDbf dbf;
    dbf.SetTableName(Tables + "torv_b23.dbf");
    dbf.Open();
    benchmark::DoNotOptimize(dbf.RecordCount());
  }
}
BENCHMARK(OpenOneTable);

}  // namespace
