// Readers and writers of outside files at two sizes each: the time must grow in proportion to
// the size (ten times the input, about ten times the time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>

#include "i18n/text/Cp1251.h"
#include "dialogs/ReadDataText.h"
#include "engine/CalcState.h"
#include "host/files/DataFiles.h"
#include "report/Report.h"
#include "report/ReportTemplate.h"
#include "report/TextLines.h"

namespace {

TCalcState calc;

constexpr int Small = 2000, Large = 20000;

std::string BenchFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("tb_filebench_" + name)).string();
}

void PutFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string SubjectSection(int lines) {
  std::string text = "[SubjectCalc]\r\n";
  // The file's bytes, in the code page data files keep.
  for (int i = 1; i <= lines; ++i)
    text += "S" + std::to_string(i) + Utf8ToCp1251("=строка предмета расчета ").Bytes + std::to_string(i) + "\r\n";
  return text;
}

// A data file with N subject lines, read into the state.
void ReadDataFileSubjectLines(benchmark::State& state) {
  const std::string path = BenchFile("subject.toothedbelt_dat");
  PutFile(path, SubjectSection(static_cast<int>(state.range(0))) + "[IniData]\r\nreP1=5.000\r\n");
  for (auto _ : state) {
    ReadDataFile(calc, path);
    benchmark::DoNotOptimize(calc.strSubjectCalc.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(ReadDataFileSubjectLines)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

// A data file of nearly the 8 MiB the library reads: the inputs after 4 MiB of subject lines and
// 4 MiB of another program's section (0), after 8 MiB of other keys in their own section (1), or
// after 8 MiB of one-letter lines that are no entries (2).
// The file is parsed once into its sections and keys, however many values are looked up.
void ReadDataFileOf8Mb(benchmark::State& state) {
  const std::string path = BenchFile("large.toothedbelt_dat");
  constexpr std::size_t Half = 4u << 20, Inputs = 200;
  const std::string inputs = "reP1=5.000\r\nreW1=1450.000\r\nreU=2.000\r\ninBeltType=1\r\ninZ1=20\r\n";
  std::string text;
  if (state.range(0) == 0) {
    text = "[SubjectCalc]\r\n";
    for (int i = 1; text.size() < Half; ++i)
      text += "S" + std::to_string(i) + Utf8ToCp1251("=строка предмета расчета ").Bytes + std::to_string(i) + "\r\n";
    text += "[OtherProgram]\r\n";
    for (int i = 1; text.size() < 2 * Half - Inputs; ++i) text += "Key" + std::to_string(i) + "=1.000\r\n";
    text += "[IniData]\r\n" + inputs;
  } else if (state.range(0) == 2) {
    text = "[Notes]\r\n";
    while (text.size() < 2 * Half - Inputs) text += "x\r\n";
    text += "[IniData]\r\n" + inputs;
  } else {
    text = "[IniData]\r\n";
    for (int i = 1; text.size() < 2 * Half - Inputs; ++i) text += "Other" + std::to_string(i) + "=1.000\r\n";
    text += inputs;
  }
  PutFile(path, text);
  for (auto _ : state) {
    ReadDataFile(calc, path);
    benchmark::DoNotOptimize(calc.reP1);
  }
  state.counters["MiB"] = double(text.size()) / (1u << 20);
  std::filesystem::remove(path);
}
BENCHMARK(ReadDataFileOf8Mb)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Saving over a file that holds the data sections N times (another tool appended them).
void WriteDataFileOverRepeatedSections(benchmark::State& state) {
  const std::string path = BenchFile("repeated.toothedbelt_dat");
  std::string old;
  for (int i = 0; i < state.range(0); ++i) old += "[SubjectCalc]\r\nS1=a\r\n[IniData]\r\nreP1=1.000\r\n";
  calc.ResetInputs();
  for (auto _ : state) {
    state.PauseTiming();
    PutFile(path, old);
    state.ResumeTiming();
    WriteDataFile(calc, path, "Привод");
  }
  std::filesystem::remove(path);
}
BENCHMARK(WriteDataFileOverRepeatedSections)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

// What the read-data dialog shows of an exchange file whose CalcData section has N lines.
void ReadDataViewLargeCalcData(benchmark::State& state) {
  std::string text = "[CalcData]\r\n";
  for (int i = 0; i < state.range(0); ++i) text += "Key" + std::to_string(i) + "=1.000\r\n";
  text += SubjectSection(3) + "[IniData]\r\nreP1=5.000\r\n";
  const TReadDataLabels labels = {{"IniData", "---Inputs---"}, {"reP1=", "Power="}};
  for (auto _ : state) benchmark::DoNotOptimize(ReadDataView(text, labels).LineCount());
}
BENCHMARK(ReadDataViewLargeCalcData)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

// A template row of N cells over N narrow columns; 20 000 and 200 000 cells, as a row of 2000
// takes well under a millisecond.
void TemplateRowCells(benchmark::State& state) {
  std::string widths, cells;
  for (int i = 0; i < state.range(0); ++i) {
    widths += (i ? "," : "") + std::string("0.0005");
    cells += " \"c\"";
  }
  const std::string source = "report 1\npage\ncolumns widths=" + widths + "\nrow font=Arial size=8" + cells + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(ParseTemplate(source).Pages.size());
}
BENCHMARK(TemplateRowCells)->Arg(Large)->Arg(10 * Large)->Unit(benchmark::kMillisecond);

// A template row with a style per column, N columns: each cell takes its column's style, with the
// row's own attributes over it.
void TemplateRowStylePerColumn(benchmark::State& state) {
  std::string styles, widths, names, cells;
  for (int i = 0; i < state.range(0); ++i) {
    const std::string name = "s" + std::to_string(i);
    styles += "style " + name + " size=8\n";
    widths += (i ? "," : "") + std::string("0.005");
    names += (i ? "," : "") + name;
    cells += " \"c\"";
  }
  const std::string source = "report 1\n" + styles + "page\ncolumns widths=" + widths + " styles=" + names +
                             "\nrow bold align=right" + cells + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(ParseTemplate(source).Pages.size());
}
BENCHMARK(TemplateRowStylePerColumn)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// A subject text of N bytes without a blank, divided into the lines a data file holds.
void SubjectLinesWithoutBlank(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'w');
  for (auto _ : state) benchmark::DoNotOptimize(SubjectLines(text).size());
}
BENCHMARK(SubjectLinesWithoutBlank)->Arg(1600000)->Arg(16000000)->Unit(benchmark::kMillisecond);

// A report whose template holds N drive drawings, each filling a 2 m page with pulleys whose teeth
// are large enough to be drawn, all on one page or each on its own: loaded and built, or refused.
// Counters: built (1) or refused (0), and the heap the built report holds.
void DriveDrawings(benchmark::State& state, bool pageEach) {
  std::string source = "report 1\n";
  for (int i = 0; i < state.range(0); ++i) {
    if (pageEach || i == 0) source += "page width=2000 height=2000 margins=0,0,0,0\n";
    source += "drive x=0 y=0 w=2000 h=2000 d1=100 d2=300 a=400 da1=99 da2=299 df1=95 df2=295 z1=900 z2=2700\n";
  }
  double heldMb = 0, built = 0;
  for (auto _ : state) {
    TReport report;
    const std::size_t before = mallinfo2().uordblks;
    try {
      report.LoadFromText(source, "bench.frf");
      const TReportLayout layout = report.Build();
      heldMb = double(mallinfo2().uordblks - before) / 1e6;
      built = 1;
      benchmark::DoNotOptimize(layout.Pages.size());
    } catch (const std::exception& e) {
      built = 0;
      benchmark::DoNotOptimize(e.what());
    }
  }
  state.counters["templateKB"] = double(source.size()) / 1e3;
  state.counters["built"] = built;
  state.counters["heldMB"] = heldMb;
}
void ReportDriveDrawingsOnOnePage(benchmark::State& state) { DriveDrawings(state, false); }
void ReportDriveDrawingsPageEach(benchmark::State& state) { DriveDrawings(state, true); }
BENCHMARK(ReportDriveDrawingsOnOnePage)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReportDriveDrawingsPageEach)->Arg(3)->Arg(30)->Arg(2000)->Unit(benchmark::kMillisecond);

// Wrapping a text of N words into two lines of an item as wide as half the text; the width of a
// text is its length.
void WrapLongText(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += "слово ";
  const TTextMeasure measure = [](const std::string& s) { return static_cast<double>(s.size()); };
  const double width = static_cast<double>(text.size()) / 2;
  for (auto _ : state) benchmark::DoNotOptimize(TextLines(text, true, width, measure).size());
}
BENCHMARK(WrapLongText)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

}  // namespace
