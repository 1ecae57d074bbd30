#include "dialogs/ReadDataText.h"

#include "host/LibraryTexts.h"
#include "i18n/FileText.h"
#include "i18n/TextUtils.h"
#include "i18n/vorTranslator.h"
#include "ui/Strings.h"

namespace {

std::string Label(TLibraryText id) { return Translate(LibraryText(id)); }

std::vector<std::string> SplitLines(const std::string& text) {
  ui::TStrings lines;
  lines.SetText(text);
  return lines.Items();
}

// Each line followed by CR LF, so that splitting again gives the same lines, empty ones included.
std::string JoinLines(const std::vector<std::string>& lines) {
  ui::TStrings text;
  text.Assign(lines);
  return text.Text();
}

// The n-th run of characters other than "=", from 0; empty when there is none.
std::string Word(const std::string& line, int n) {
  size_t pos = 0;
  for (int i = 0;; ++i) {
    pos = line.find_first_not_of('=', pos);
    if (pos == std::string::npos) return {};
    size_t end = line.find('=', pos);
    if (i == n) return line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (end == std::string::npos) return {};
    pos = end;
  }
}

std::string Field(const std::string& text) { return text.substr(0, kReadDataFieldSize); }

}  // namespace

TReadDataLabels ReadDataLabels() {
  const std::string beltType = Label(IDS_READ_BELT_TYPE);
  return {
      {"IniData", "---" + Label(IDS_READ_INPUTS) + "---"},
      {"reP1=", Label(IDS_READ_POWER) + "="},
      {"reW1=", Label(IDS_READ_SPEED) + "="},
      {"inBeltType=1", beltType + "=" + Label(IDS_BELT_TRAPEZOIDAL)},
      {"inBeltType=2", beltType + "=" + Label(IDS_BELT_SEMICIRCULAR)},
      {"inRollersInside=", Label(IDS_READ_ROLLERS_INSIDE) + "="},
      {"inRollerOutside=", Label(IDS_READ_ROLLER_OUTSIDE) + "="},
      {"reKd=", Label(IDS_READ_DYNAMIC_FACTOR) + "="},
      {"reU=", Label(IDS_READ_RATIO) + "="},
      {"inZ1=", Label(IDS_READ_Z1) + "="},
      {"SubjectCalc", "---" + Label(IDS_READ_SUBJECT) + "---"},
  };
}

std::vector<std::string> RemoveCalcDataSection(std::vector<std::string> lines) {
  std::vector<std::string> kept;
  bool inCalcData = false;
  for (auto& line : lines) {
    if (!line.empty() && line[0] == '[') inCalcData = line == "[CalcData]";
    if (!inCalcData) kept.push_back(std::move(line));
  }
  return kept;
}

std::string ReplaceDataKeys(std::string text, const TReadDataLabels& labels) {
  for (const auto& [key, label] : labels) text = ReplaceAll(text, key, label);
  for (int k = 1; k <= 100; ++k) text = ReplaceAll(text, "S" + std::to_string(k) + "=", "");
  return text;
}

TReadDataRecord ReadDataRecord(const std::string& line) {
  if (!line.empty() && line[0] == '[') return {0, Field(line), {}};
  return {1, Field(Word(line, 0)), Field(Word(line, 1))};
}

TReadDataView ReadDataView(const std::string& fileText, const TReadDataLabels& labels) {
  TReadDataView view;
  const std::string text = DecodeFileText(fileText).text;
  view.lines = SplitLines(ReplaceDataKeys(JoinLines(RemoveCalcDataSection(SplitLines(text))), labels));
  for (const auto& line : view.lines) view.records.push_back(ReadDataRecord(line));
  return view;
}
