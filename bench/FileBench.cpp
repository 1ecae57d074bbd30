// Readers and writers of outside files at two sizes each: the time must grow in proportion to
// the size (ten times the input, about ten times the time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/ReadDataText.h"
#include "engine/CalcState.h"
#include "host/files/DataFiles.h"
#include "report/ReportTemplate.h"
#include "report/TextLines.h"

namespace {

constexpr int Small = 2000, Large = 20000;

std::string BenchFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("tb_filebench_" + name)).string();
}

void PutFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string SubjectSection(int lines) {
  std::string text = "[SubjectCalc]\r\n";
  for (int i = 1; i <= lines; ++i) text += "S" + std::to_string(i) + "=строка предмета расчета " + std::to_string(i) + "\r\n";
  return text;
}

// A data file with N subject lines, read into the state.
void ReadDataFileSubjectLines(benchmark::State& state) {
  const std::string path = BenchFile("subject.toothedbelt_dat");
  PutFile(path, SubjectSection(static_cast<int>(state.range(0))) + "[IniData]\r\nreP1=5.000\r\n");
  for (auto _ : state) {
    ReadDataFile(path);
    benchmark::DoNotOptimize(strSubjectCalc.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(ReadDataFileSubjectLines)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

// Saving over a file that holds the data sections N times (another tool appended them).
void WriteDataFileOverRepeatedSections(benchmark::State& state) {
  const std::string path = BenchFile("repeated.toothedbelt_dat");
  std::string old;
  for (int i = 0; i < state.range(0); ++i) old += "[SubjectCalc]\r\nS1=a\r\n[IniData]\r\nreP1=1.000\r\n";
  ResetInputs();
  for (auto _ : state) {
    state.PauseTiming();
    PutFile(path, old);
    state.ResumeTiming();
    WriteDataFile(path, "Привод");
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
  for (auto _ : state) benchmark::DoNotOptimize(ParseTemplate(source).pages.size());
}
BENCHMARK(TemplateRowCells)->Arg(Large)->Arg(10 * Large)->Unit(benchmark::kMillisecond);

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
