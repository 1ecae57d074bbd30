#include "host/files/DataFiles.h"

#include <charconv>
#include <string_view>

#include "host/files/StateFields.h"
#include "host/texts/LibraryTexts.h"
#include "i18n/text/Cp1251.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"

namespace {

// A value whose fixed-point text would not fit the number scratch text (1e300) is written in the
// shortest form that reads back as the same value.
std::string Fixed(double x) {
  const std::string text = FormatFixed(9, 3, x);
  if (text.size() < NumberScratchSize) return TrimText(text);
  char shortest[32];
  return std::string(shortest, std::to_chars(shortest, shortest + sizeof shortest, x).ptr);
}

void ReadInput(TCalcState& state, const TProfileFile& file, const TStateField& field) {
  const auto bounded = [&field](std::int32_t value, std::int32_t otherwise) {
    return value >= field.Min && value <= field.Max ? value : otherwise;
  };
  switch (field.DataRead) {
    case TDataRead::Number:
      SetFieldNumber(state, field, ParseFloat(file.ReadString(InputSection, field.DataKey, field.DataDefault)));
      break;
    case TDataRead::Integer:
      SetFieldInteger(state, field, bounded(ParseInt(file.ReadString(InputSection, field.DataKey, field.DataDefault)), 0));
      break;
    case TDataRead::IntegerEntry: {
      const std::int32_t def = ParseInt(field.DataDefault);
      SetFieldInteger(state, field, bounded(file.ReadInteger(InputSection, field.DataKey, def), def));
      break;
    }
    case TDataRead::None: break;
  }
}

// The profile's name as the run shows it, unless a dictionary translated it with a character
// Windows-1251 has not: the exchange file keeps that code page, so the built-in name stands there.
std::string ExchangeProfileName(const TCalcState& state, int profile) {
  std::string shown = state.BeltTypeName(profile);
  if ((profile != 1 && profile != 2) || FitsCp1251(shown)) return shown;
  return BuiltInLibraryText(profile == 1 ? IDS_BELT_TRAPEZOIDAL : IDS_BELT_SEMICIRCULAR);
}

void WriteExchangeEntry(const TCalcState& state, TProfileFile& file, const TStateField& field) {
  switch (field.Format) {
    case TFieldFormat::Fixed: file.WriteString(ExchangeSection, field.ExchangeKey, Fixed(FieldNumber(state, field))); break;
    case TFieldFormat::Text: file.WriteString(ExchangeSection, field.ExchangeKey, FieldText(state, field)); break;
    case TFieldFormat::ProfileName:
      file.WriteString(ExchangeSection, field.ExchangeKey, ExchangeProfileName(state, FieldInteger(state, field)));
      break;
    case TFieldFormat::Integer:
    case TFieldFormat::RollerCount: file.WriteInteger(ExchangeSection, field.ExchangeKey, FieldInteger(state, field)); break;
  }
}

}  // namespace

std::vector<std::string> SubjectLines(const std::string& subjectText) {
  constexpr std::size_t Limit = TProfileFile::MaxValueLength;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < subjectText.size()) {
    std::size_t end = subjectText.find_first_of("\r\n", start);
    if (end == std::string::npos) end = subjectText.size();
    // A long line breaks at its last blank that fits, which the break replaces, as a wrapping
    // memo shows it; without such a blank, after the limit.
    // The limit counts characters, not the bytes of their UTF-8.
    const std::string_view text(subjectText);
    const auto nextCharacter = [&](std::size_t at) {
      NextUtf8CodePoint(text, at);
      return at;
    };
    std::size_t piece = start;
    // Only the piece's own room is searched, so that a long text without a blank costs time in
    // proportion to its length.
    while (end - piece > Limit) {
      const std::size_t limitEnd = piece + Utf8Prefix(text.substr(piece, end - piece), Limit).size();
      if (limitEnd == end) break;
      // A blank among the characters after the first, up to the one past the limit.
      const std::size_t roomStart = nextCharacter(piece), found = text.substr(roomStart, nextCharacter(limitEnd) - roomStart).rfind(' ');
      const bool atBlank = found != std::string_view::npos;
      const std::size_t blank = roomStart + found;
      lines.push_back(subjectText.substr(piece, (atBlank ? blank : limitEnd) - piece));
      piece = atBlank ? blank + 1 : limitEnd;
    }
    lines.push_back(subjectText.substr(piece, end - piece));
    if (end + 1 < subjectText.size() && subjectText[end] == '\r' && subjectText[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

namespace {

// A subject line's key: "S" and a number. Those the new subject has no more are stale.
bool IsSubjectKey(const std::string& key) {
  const std::size_t prefix = std::char_traits<char>::length(SubjectKey);
  return key.size() > prefix && SameTextUtf8(std::string_view(key).substr(0, prefix), SubjectKey) &&
         key.find_first_not_of("0123456789", prefix) == std::string::npos;
}

// "SubjectCalc" (when the text has a line) and "IniData": the library's keys written in place,
// every other line of the two sections kept, the subject's lines the text no longer has removed.
void WriteDataSections(const TCalcState& state, TProfileFile& file, const std::string& subjectText) {
  std::vector<std::pair<std::string, std::string>> subject;
  for (const std::string& line : SubjectLines(subjectText)) subject.emplace_back(SubjectKey + std::to_string(subject.size() + 1), line);
  file.UpdateSection(SubjectSection, subject, IsSubjectKey);
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const TStateField* field : DataFileFields())
    inputs.emplace_back(field->DataKey, field->Format == TFieldFormat::Fixed ? Fixed(FieldNumber(state, *field))
                                                                             : std::to_string(FieldInteger(state, *field)));
  file.UpdateSection(InputSection, inputs, nullptr);
}

}  // namespace

void WriteDataFile(const TCalcState& state, const std::string& fileName, const std::string& subjectText) {
  TProfileFile file = TProfileFile::LoadForUpdate(fileName);
  WriteDataSections(state, file, subjectText);
  file.SaveTo(fileName);
}

void ReadDataFile(TCalcState& state, const std::string& fileName) {
  const TProfileFile file = TProfileFile::Load(fileName);
  std::string subject;
  file.ForEachSectionValue(SubjectSection, [&subject](const std::string&, const std::string& value) {
    subject.append(value).append("\r\n");
  });
  state.strSubjectCalc = subject;
  for (const TStateField* field : DataFileFields()) ReadInput(state, file, *field);
}

void WriteExchangeFile(const TCalcState& state, const std::string& fileName,
                       const std::optional<std::string>& subjectText) {
  TProfileFile file;
  for (const TStateField& field : StateFields())
    if (field.ExchangeKey) WriteExchangeEntry(state, file, field);
  if (subjectText) WriteDataSections(state, file, *subjectText);
  file.SaveTo(fileName);
}
