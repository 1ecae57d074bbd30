// Run from the build tree's top folder, where the tables are: ./step_bench
// The STEP model of the largest drive in the tables, the one with the most grooves and belt teeth:
// module 4, two pulleys of Z2MAX = 120 teeth, the belt of ZPMAX = 250 teeth (2.2 kW at 1000 rpm,
// U = 1): 240 grooves and 250 teeth as exact solids.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "host/files/DriveDrawingFile.h"
#include "tools/toothedbelt/CliDrive.h"
#include "tools/toothedbelt/ExitCodes.h"

namespace {

TDriveSpec LargestDrive() {
  TCliOptions o;
  o.Power = 2.2, o.Speed = 1000, o.Ratio = 1, o.Z1 = 120;
  TBeltInput input = CliInput(o, "./");
  TToothedBelt belt;
  std::ostringstream err;
  if (StartCalc(belt, input, {}, err).Code != ExitDone) return {};
  input.Module = 4;
  const auto list = CalcDrive(belt, input);
  if (!list || list->Variants.empty()) return {};
  const auto longest = std::max_element(list->Variants.begin(), list->Variants.end(),
                                        [](const TBeltVariant& a, const TBeltVariant& b) { return a.ZP < b.ZP; });
  return DriveSpecOf(list->Pulleys, *longest, 4, belt.GetBeltSection());
}

void Counters(benchmark::State& state, const TDriveSpec& spec, std::size_t bytes) {
  state.counters["grooves"] = spec.Small.Z + spec.Large.Z;
  state.counters["teeth"] = spec.Zp;
  state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}

// The three solids built and written as STEP text.
void LargestDriveStepText(benchmark::State& state) {
  const TDriveSpec spec = LargestDrive();
  if (spec.Zp != 250 || spec.Large.Z != 120) state.SkipWithError("not the largest drive");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string step = DriveModelStep(spec);
    bytes = step.size();
    benchmark::DoNotOptimize(step.data());
  }
  Counters(state, spec, bytes);
}
BENCHMARK(LargestDriveStepText)->Unit(benchmark::kMillisecond);

// And the whole file as the menu and --step write it, through the whole-file writer.
void LargestDriveStepFile(benchmark::State& state) {
  const TDriveSpec spec = LargestDrive();
  if (spec.Zp != 250) state.SkipWithError("not the largest drive");
  const std::string path = (std::filesystem::temp_directory_path() / "tb_stepbench.step").string();
  for (auto _ : state) WriteDriveModel(path, spec);
  Counters(state, spec, std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(LargestDriveStepFile)->Unit(benchmark::kMillisecond);

}  // namespace
