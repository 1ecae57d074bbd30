// Opening the read-data dialog's view of a large data file: the time to load it into the grid and
// the heap it holds per shown row ("bytes_per_row", the dialog kept open), over a file of input
// lines at two sizes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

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
  std::string text = "[SubjectCalc]\r\nS1=Привод\r\n[IniData]\r\n";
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
  std::size_t held = 0;
  for (auto _ : state) {
    const TPeakMemory measure;
    auto form = ui::CreateForm<TFormReadData>(calc);
    form->FilenameEdit.SetFileName(path);
    if (form->dbgBase.RowCount() != rows) state.SkipWithError("rows shown differ from the file's");
    held = std::max(held, measure.Bytes());
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_MB"] = static_cast<double>(held) / (1 << 20);
  state.counters["bytes_per_row"] = static_cast<double>(held) / static_cast<double>(rows);
  std::filesystem::remove(path);
}
BENCHMARK(OpenReadDataView)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

}  // namespace
