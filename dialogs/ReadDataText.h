#pragma once
// What the read-data dialog shows of a calculation data file: its working text, with the exchange
// data gone and the keys replaced by readable labels, and one record per line of it.
#include <cstdint>
#include <string>
#include <vector>

// Replacements in the order they are made: every occurrence of key becomes label.
struct TKeyLabel {
  std::string key, label;
};
using TReadDataLabels = std::vector<TKeyLabel>;

// The labels from the library's string resources, each through the dictionary translator.
TReadDataLabels ReadDataLabels();

constexpr std::size_t kReadDataFieldSize = 128;

struct TReadDataRecord {
  std::int16_t Type = 1;      // 0: a section line, 1: any other line
  std::string Name, Value;    // at most kReadDataFieldSize characters each
  bool operator==(const TReadDataRecord&) const = default;
};

struct TReadDataView {
  std::vector<std::string> lines;        // the working text
  std::vector<TReadDataRecord> records;  // one per line
};

// Every line from a "[CalcData]" header up to the next section header goes, the header included.
std::vector<std::string> RemoveCalcDataSection(std::vector<std::string> lines);
// The labels in their order, then the keys "S1=" ... "S100=" of the subject lines removed.
std::string ReplaceDataKeys(std::string text, const TReadDataLabels& labels);
TReadDataRecord ReadDataRecord(const std::string& line);

// All the steps over a file's bytes (lines end with CR LF, CR or LF; a file saved as Unicode is
// known by its byte-order mark).
TReadDataView ReadDataView(const std::string& fileText, const TReadDataLabels& labels);
