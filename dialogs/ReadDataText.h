#pragma once
// What the read-data dialog shows of a calculation data file: its working text, with the exchange
// data gone and the keys replaced by readable labels, and one record per line of it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Replacements in the order they are made: every occurrence of key becomes label.
struct TKeyLabel {
  std::string Key, Label;
};
using TReadDataLabels = std::vector<TKeyLabel>;

// The labels from the library's string resources, each through the dictionary translator.
TReadDataLabels ReadDataLabels();

constexpr std::size_t ReadDataFieldSize = 128;

struct TReadDataRecord {
  std::int16_t Type = 1;      // 0: a section line, 1: any other line
  std::string Name, Value;    // at most ReadDataFieldSize characters each
  bool operator==(const TReadDataRecord&) const = default;
};

// The working text held once with where each of its lines starts, so that memory stays near the
// size of the file; a record is made from its line when asked for.
class TReadDataView {
 public:
  explicit TReadDataView(std::string text);
  std::size_t LineCount() const { return FStarts.size(); }
  std::string_view Line(std::size_t i) const;
  TReadDataRecord Record(std::size_t i) const;

 private:
  std::string FText;
  std::vector<std::uint32_t> FStarts;
};

// Every line from a "[CalcData]" header up to the next section header goes, the header included;
// the lines that stay each end in LF (lines end with CR LF, CR or LF).
std::string RemoveCalcDataSection(const std::string& text);
// The labels in their order, then the keys "S1=" ... "S100=" of the subject lines removed.
std::string ReplaceDataKeys(std::string text, const TReadDataLabels& labels);
TReadDataRecord ReadDataRecord(std::string_view line);

// All the steps over a file's bytes (lines end with CR LF, CR or LF; a file saved as Unicode is
// known by its byte-order mark).
TReadDataView ReadDataView(const std::string& fileText, const TReadDataLabels& labels);
