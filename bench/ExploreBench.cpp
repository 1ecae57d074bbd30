// Run from the build tree's top folder, where the tables are: ./explore_bench
// The design space of one drive as explore computes it: 2.2 kW at 1000 rpm, U = 1, modules 5 and 4,
// Z1 from 16 to 120 for each: 210 drives, each with every candidate belt.
#include <benchmark/benchmark.h>

#include <sstream>

#include "tools/toothedbelt/CliDrive.h"
#include "tools/toothedbelt/CliRun.h"
#include "tools/toothedbelt/Explore.h"
#include "tools/toothedbelt/ExploreFormats.h"
#include "tools/toothedbelt/IsoCalc.h"
#include "tools/toothedbelt/IsoExplore.h"

namespace {

TCliOptions Drive() {
  TCliOptions o;
  o.Command = TCliCommand::Explore;
  o.Power = 2.2;
  o.Speed = 1000;
  o.Ratio = 1;
  return o;
}

// The size of the space computed: its rows and the admissible belts in them.
void CountSpace(benchmark::State& state, const TExploreSpace& space) {
  std::size_t belts = 0;
  for (const auto& r : space.Rows) belts += static_cast<std::size_t>(r.Belts);
  state.counters["rows"] = static_cast<double>(space.Rows.size());
  state.counters["belts"] = static_cast<double>(belts);
}

// From the tables folder to the ranked rows, as RunExplore does it before printing.
void WholeSpace(benchmark::State& state) {
  const TBeltInput input = CliInput(Drive(), "./");
  for (auto _ : state) {
    TToothedBelt belt;
    const TCliStart start = StartCalc(belt, input);
    if (start.Code != ExitDone) state.SkipWithError("no module");
    const TExploreSpace space = ExploreSpace(belt, input, start.Modules);
    benchmark::DoNotOptimize(MostCompact(space.Rows));
    CountSpace(state, space);
  }
}
BENCHMARK(WholeSpace)->Unit(benchmark::kMillisecond);

// The JSON of that space, apart from its calculation.
void SpaceAsJson(benchmark::State& state) {
  const TBeltInput input = CliInput(Drive(), "./");
  TToothedBelt belt;
  const TCliStart start = StartCalc(belt, input);
  const TExploreSpace space = ExploreSpace(belt, input, start.Modules);
  const auto best = MostCompact(space.Rows);
  for (auto _ : state) {
    std::ostringstream out;
    PrintExploreJson(space, best, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(SpaceAsJson)->Unit(benchmark::kMicrosecond);

// The ISO belts' space of a drive: 3 kW at 1450 rpm, U = 2, Ka 1.5; all six sections, Z1 from each
// section's fewest teeth to 60: 256 drives, each over every standard length of its section.
void IsoWholeSpace(benchmark::State& state) {
  TCliOptions o = Drive();
  o.Standard = TTableFamily::Iso;
  o.Power = 3;
  o.Speed = 1450;
  o.Ratio = 2;
  o.Kd = 1.5;
  const TIsoInput input = IsoCliInput(o);
  for (auto _ : state) {
    const TExploreSpace space = IsoExploreSpace(input, *TTableSnapshot::Read("./", TTableSnapshot::IsoAll));
    benchmark::DoNotOptimize(MostCompact(space.Rows));
    CountSpace(state, space);
  }
}
BENCHMARK(IsoWholeSpace)->Unit(benchmark::kMillisecond);

}  // namespace
