#include "dialogs/ReadDataText.h"

#include "host/files/StateFields.h"
#include "host/texts/LibraryTexts.h"
#include "i18n/text/FileText.h"
#include "i18n/text/TextUtils.h"
#include "i18n/translator/vorTranslator.h"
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
  TReadDataLabels labels = {{InputSection, "---" + Label(IDS_READ_INPUTS) + "---"}};
  for (const TStateField* field : DataFileFields()) {
    const std::string key = std::string(field->DataKey) + "=", label = Label(field->ReadLabel) + "=";
    if (field->Format != TFieldFormat::ProfileName) {
      labels.push_back({key, label});
      continue;
    }
    // A profile shows its name; another number keeps its key.
    const TLibraryText names[] = {IDS_BELT_TRAPEZOIDAL, IDS_BELT_SEMICIRCULAR};
    for (int profile = 1; profile <= 2; ++profile)
      labels.push_back({key + std::to_string(profile), label + Label(names[profile - 1])});
  }
  labels.push_back({SubjectSection, "---" + Label(IDS_READ_SUBJECT) + "---"});
  return labels;
}

std::vector<std::string> RemoveCalcDataSection(std::vector<std::string> lines) {
  std::vector<std::string> kept;
  const std::string exchangeHeader = std::string("[") + ExchangeSection + "]";
  bool inCalcData = false;
  for (auto& line : lines) {
    if (!line.empty() && line[0] == '[') inCalcData = line == exchangeHeader;
    if (!inCalcData) kept.push_back(std::move(line));
  }
  return kept;
}

std::string ReplaceDataKeys(std::string text, const TReadDataLabels& labels) {
  for (const auto& [key, label] : labels) text = ReplaceAll(text, key, label);
  for (int k = 1; k <= 100; ++k) text = ReplaceAll(text, SubjectKey + std::to_string(k) + "=", "");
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
