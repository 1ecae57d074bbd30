// Run from the build tree's top folder, where the tables are: ./engine_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/BeltSession.h"
#include "engine/CalcState.h"
#include "engine/Dbf.h"
#include "engine/clsToothedBelt.h"
#include "tools/dbf/DbfWriter.h"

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

// The tables that calculation opens, as often as it opens them, each opened and read row by row
// without any calculation: each operation reads its tables once (module selection, drive row, two
// range checks, candidates with their range check, 23 variants with a width look-up each).
void TableReadingOfTheCalculation(benchmark::State& state) {
  const std::vector<std::pair<const char*, int>> opens = {
      {"torv_b23.dbf", 1 + 1 + 1}, {"torv_b24.dbf", 1}, {"torv_b21.dbf", 1}, {"torv_b25.dbf", 1}, {"torv_b26.dbf", 23}};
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

// A folder of the bundled tables with the width series replaced by one of 700,000 widths (3 mm in
// steps of 0.0001 mm, a file of 7.3 MB) and the tooth-count series by the last N counts up to 200,
// the largest of module 5: the drive below then has exactly N candidate belts.
class TLargeWidthTables {
 public:
  explicit TLargeWidthTables(int candidates) {
    FDir = std::filesystem::temp_directory_path() / ("tb_enginebench_" + std::to_string(candidates));
    std::filesystem::create_directories(FDir);
    for (const char* name : {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf"})
      std::filesystem::copy_file(Tables + name, FDir / name, std::filesystem::copy_options::overwrite_existing);
    Write("torv_b25.dbf", {"ZP", 'N', 10, 0}, 200 - candidates + 1, candidates, 1.0);
    Write("torv_b26.dbf", {"B", 'N', 10, 4}, 3.0, 700000, 0.0001);
  }
  ~TLargeWidthTables() { std::filesystem::remove_all(FDir); }
  std::string Dir() const { return (FDir / "").string(); }

 private:
  void Write(const char* name, const TDbfFieldDef& field, double first, int count, double step) const {
    std::vector<TDbfRecord> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      char text[32];
      std::snprintf(text, sizeof text, "%.*f", field.Decimals, first + i * step);
      records[static_cast<std::size_t>(i)].Cells = {text};
    }
    std::ofstream(FDir / name, std::ios::binary) << BuildDbf({field}, records);
  }
  std::filesystem::path FDir;
};

// The variant table's list (the candidates, then every variant with its standard width) for
// 2.2 kW at 1000 rpm, ratio 2, 18 teeth: module 5, an estimated belt of 46.4 teeth.
void ListBeltsOverLargeWidthTable(benchmark::State& state) {
  const TLargeWidthTables tables(static_cast<int>(state.range(0)));
  TBeltInput in;
  in.TablesDir = tables.Dir();
  in.Profile = 1;
  in.Power = 2.2;
  in.Speed = 1000;
  in.Ratio = 2;
  in.Z1 = 18;
  in.Module = 5;
  in.Kd = 1;
  std::size_t variants = 0;
  for (auto _ : state) {
    TToothedBelt belt;
    belt.SetInputData(in);
    belt.LoadDriveParams();
    const TBeltList list = TBeltSession(belt).ListBelts();
    variants = list.Variants.size();
    benchmark::DoNotOptimize(list.Variants.data());
  }
  if (variants != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not the intended number of belts");
  state.counters["belts"] = static_cast<double>(variants);
}
BENCHMARK(ListBeltsOverLargeWidthTable)->Arg(23)->Arg(149)->Unit(benchmark::kMillisecond);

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
