// Peak heap use of the readers of outside files at two sizes, as a multiple of the file's size
// ("peak_per_byte"): reading and saving a calculation data file, the read-data view and the
// dictionary, over files of empty lines, the worst case for readers that keep one object a line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "i18n/text/Cp1251.h"
#include "bench/PeakMemory.h"
#include "dialogs/ReadDataText.h"
#include "engine/CalcState.h"
#include "host/files/DataFiles.h"
#include "i18n/translator/vorTranslator.h"

namespace {

TCalcState calc;

// Large is the most the readers take, less room for what a save adds.
constexpr long Small = 1 << 20, Large = (8 << 20) - 4096;

std::string BenchFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("tb_memorybench_" + name)).string();
}

// A file of `size` bytes: empty lines of that line end in front of the data sections, where a
// save keeps them.
std::string EmptyLines(long size, const std::string& lineEnd) {
  const std::string sections = Utf8ToCp1251("[SubjectCalc]\r\nS1=Привод\r\n[IniData]\r\nreP1=5.000\r\n").Bytes;
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  while (text.size() + lineEnd.size() + sections.size() <= static_cast<std::size_t>(size)) text += lineEnd;
  return text + sections;
}

void PutFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void Report(benchmark::State& state, std::size_t peak, long size) {
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["peak_per_byte"] = static_cast<double>(peak) / static_cast<double>(size);
}

void ReadDataFileOfEmptyLines(benchmark::State& state) {
  const std::string path = BenchFile("read.toothedbelt_dat");
  PutFile(path, EmptyLines(state.range(0), "\n"));
  std::size_t peak = 0;
  for (auto _ : state) {
    const TPeakMemory measure;
    ReadDataFile(calc, path);
    peak = std::max(peak, measure.Bytes());
  }
  Report(state, peak, state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(ReadDataFileOfEmptyLines)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

void ReadAndSaveDataFileOfEmptyLines(benchmark::State& state) {
  const std::string path = BenchFile("save.toothedbelt_dat");
  const std::string bytes = EmptyLines(state.range(0), "\n");
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PutFile(path, bytes);
    state.ResumeTiming();
    const TPeakMemory measure;
    ReadDataFile(calc, path);
    WriteDataFile(calc, path, "Привод");
    peak = std::max(peak, measure.Bytes());
  }
  Report(state, peak, state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(ReadAndSaveDataFileOfEmptyLines)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

void ReadDataViewOfEmptyLines(benchmark::State& state) {
  const std::string bytes = EmptyLines(state.range(0), "\n");
  const TReadDataLabels labels = {{"IniData", "---Inputs---"}, {"reP1=", "Power="}};
  std::size_t peak = 0;
  for (auto _ : state) {
    const TPeakMemory measure;
    benchmark::DoNotOptimize(ReadDataView(bytes, labels));
    peak = std::max(peak, measure.Bytes());
  }
  Report(state, peak, state.range(0));
}
BENCHMARK(ReadDataViewOfEmptyLines)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

void DictionaryOfEmptyLines(benchmark::State& state) {
  const std::string path = BenchFile("KeltPlus.Dic");
  PutFile(path, EmptyLines(state.range(0), "\r\n"));
  std::size_t peak = 0;
  for (auto _ : state) {
    const TPeakMemory measure;
    LoadDictionary(path);
    benchmark::DoNotOptimize(Translate("Расчет"));
    FreeDictionary();
    peak = std::max(peak, measure.Bytes());
  }
  Report(state, peak, state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(DictionaryOfEmptyLines)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

// Entries with short distinct texts, each of which must be kept.
void DictionaryOfShortEntries(benchmark::State& state) {
  const std::string path = BenchFile("entries.Dic");
  std::string text;
  for (int i = 0; text.size() < static_cast<std::size_t>(state.range(0)) - 32; ++i)
    text += "\"" + std::to_string(i) + "\"=\"x\"\r\n";
  PutFile(path, text);
  std::size_t peak = 0;
  for (auto _ : state) {
    const TPeakMemory measure;
    LoadDictionary(path);
    benchmark::DoNotOptimize(Translate("Расчет"));
    FreeDictionary();
    peak = std::max(peak, measure.Bytes());
  }
  Report(state, peak, static_cast<long>(text.size()));
  std::filesystem::remove(path);
}
BENCHMARK(DictionaryOfShortEntries)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);

}  // namespace
