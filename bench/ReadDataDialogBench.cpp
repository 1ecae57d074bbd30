// Opening the read-data dialog's view of a large data file, over a file of input lines at two
// sizes: the time to load it into the grid, the heap at its highest while loading and the heap the
// open dialog keeps, each per shown row.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "i18n/text/Cp1251.h"
#include "bench/PeakMemory.h"
#include "dialogs/PX_ReadData.h"
#include "engine/CalcState.h"
#include "ui/headless/Headless.h"

namespace {

TCalcState calc;

constexpr long Small = 1 << 20, Large = 8 << 20;
constexpr char InputLine[] = "reP1=2.500\r\n";

// A data file of `size` bytes or a little less: the two sections, then power lines; returns its rows.
long PutDataFile(const std::string& path, long size) {
  std::string text = Utf8ToCp1251("[SubjectCalc]\r\nS1=Привод\r\n[IniData]\r\n").Bytes;
  long rows = 3;
  while (static_cast<long>(text.size() + sizeof InputLine - 1) <= size) {
    text += InputLine;
    ++rows;
  }
  std::ofstream(path, std::ios::binary) << text;
  return rows;
}

void OpenReadDataView(benchmark::State& state) {
  ui::UseHeadless();
  const std::string path = (std::filesystem::temp_directory_path() / "tb_readdata_bench.toothedbelt_dat").string();
  const long rows = PutDataFile(path, state.range(0));
  std::size_t peak = 0, held = 0;
  for (auto _ : state) {
    const std::size_t before = peak_memory::Current;
    const TPeakMemory measure;
    auto form = ui::CreateForm<TFormReadData>(calc);
    form->FilenameEdit.SetFileName(path);
    if (form->dbgBase.RowCount() != rows) state.SkipWithError("rows shown differ from the file's");
    held = std::max(held, peak_memory::Current - before);
    peak = std::max(peak, measure.Bytes());
  }
  const auto perRow = [rows](std::size_t bytes) { return static_cast<double>(bytes) / static_cast<double>(rows); };
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["peak_per_row"] = perRow(peak);
  state.counters["held_per_row"] = perRow(held);
  std::filesystem::remove(path);
}
BENCHMARK(OpenReadDataView)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

}  // namespace
