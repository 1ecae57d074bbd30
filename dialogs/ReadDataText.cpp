#include "dialogs/ReadDataText.h"

#include "host/files/StateFields.h"
#include "host/texts/LibraryTexts.h"
#include "i18n/text/FileText.h"
#include "i18n/text/TextUtils.h"
#include "i18n/translator/vorTranslator.h"

#include <stdexcept>

namespace {

std::string Label(TLibraryText id) { return Translate(LibraryText(id)); }

// Calls visit with each line of the text: lines end with CR LF, CR or LF, and a final line break
// starts no empty line.
template <class TVisit>
void ForEachLine(std::string_view text, TVisit visit) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    visit(start, text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) visit(start, text.substr(start));
}

// The n-th run of characters other than "=", from 0; empty when there is none.
std::string Word(std::string_view line, int n) {
  size_t pos = 0;
  for (int i = 0;; ++i) {
    pos = line.find_first_not_of('=', pos);
    if (pos == std::string::npos) return {};
    size_t end = line.find('=', pos);
    if (i == n) return std::string(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) return {};
    pos = end;
  }
}

std::string Field(std::string_view text) { return std::string(Utf8Prefix(text, ReadDataFieldSize)); }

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

std::string RemoveCalcDataSection(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  const std::string exchangeHeader = std::string("[") + ExchangeSection + "]";
  bool inCalcData = false;
  ForEachLine(text, [&](std::size_t, std::string_view line) {
    if (!line.empty() && line[0] == '[') inCalcData = line == exchangeHeader;
    if (!inCalcData) kept.append(line).append(1, '\n');
  });
  return kept;
}

namespace {

// A pass that finds nothing copies nothing.
void Replace(std::string& text, const std::string& key, const std::string& label) {
  if (text.find(key) != std::string::npos) text = ReplaceAll(text, key, label);
}

}  // namespace

std::string ReplaceDataKeys(std::string text, const TReadDataLabels& labels) {
  for (const auto& [key, label] : labels) Replace(text, key, label);
  for (int k = 1; k <= 100; ++k) Replace(text, SubjectKey + std::to_string(k) + "=", "");
  return text;
}

TReadDataRecord ReadDataRecord(std::string_view line) {
  if (!line.empty() && line[0] == '[') return {0, Field(line), {}};
  return {1, Field(Word(line, 0)), Field(Word(line, 1))};
}

TReadDataView::TReadDataView(std::string text) : FText(std::move(text)) {
  if (FText.size() > UINT32_MAX) throw std::length_error("read-data text too long");
  std::size_t count = 0;
  ForEachLine(FText, [&count](std::size_t, std::string_view) { ++count; });
  FStarts.reserve(count);
  ForEachLine(FText, [this](std::size_t start, std::string_view) { FStarts.push_back(static_cast<std::uint32_t>(start)); });
}

std::string_view TReadDataView::Line(std::size_t i) const {
  const std::size_t start = FStarts.at(i);
  const std::size_t end = FText.find_first_of("\r\n", start);
  return std::string_view(FText).substr(start, (end == std::string::npos ? FText.size() : end) - start);
}

TReadDataRecord TReadDataView::Record(std::size_t i) const { return ReadDataRecord(Line(i)); }

// The lines are joined with LF alone between the steps: no key holds a line break, so the
// replacements find what they find between CR LF, and the text stays the size of the file. The
// exchange data goes before the rest is converted to UTF-8: headers and line ends are the same
// bytes in the file's own form.
TReadDataView ReadDataView(const std::string& fileText, const TReadDataLabels& labels) {
  const TFileText kept = KeepFileText(fileText);
  return TReadDataView(ReplaceDataKeys(KeptToUtf8(RemoveCalcDataSection(kept.Text), kept.Encoding), labels));
}
