#include "host/files/ProfileFile.h"

#include "i18n/text/WholeFile.h"
#include "i18n/text/TextUtils.h"

#include <limits>
#include <unordered_map>

#include "i18n/text/FileUtils.h"

namespace {

constexpr auto npos = std::string::npos;

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string TrimBlanks(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

int DigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return 99;
}

// Whole text as a 32-bit integer: optional sign, then decimal digits or "0x" and hex digits.
bool ParseInteger(const std::string& text, std::int32_t& result) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return false;
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) return false;
    value = value * base + digit;
    if (value > limit) return false;
  }
  result = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

}  // namespace

EProfileWriteError::EProfileWriteError(const std::string& fileName)
    : std::runtime_error("Unable to write to " + fileName) {}

TProfileFile::TLine TProfileFile::ParseLine(const std::string& text) {
  TLine line;
  line.text = text;
  const std::string trimmed = TrimBlanks(text);
  if (!trimmed.empty() && trimmed[0] == '[') {
    const std::size_t close = trimmed.find(']');
    if (close != npos) {
      line.kind = TLineKind::Section;
      line.name = TrimBlanks(trimmed.substr(1, close - 1));
    }
    return line;
  }
  if (!trimmed.empty() && trimmed[0] == ';') return line;
  const std::size_t equals = text.find('=');
  if (equals == npos) return line;
  line.name = TrimBlanks(text.substr(0, equals));
  if (line.name.empty()) return line;
  line.kind = TLineKind::Entry;
  line.value = text.substr(equals + 1);
  return line;
}

TProfileFile TProfileFile::FromText(const std::string& text) {
  TProfileFile profile;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == npos) end = text.size();
    profile.FLines.push_back(ParseLine(text.substr(start, end - start)));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return profile;
}

TProfileFile TProfileFile::Decoded(const std::string& bytes) {
  const TFileText decoded = DecodeFileText(bytes);
  TProfileFile profile = FromText(decoded.text);
  profile.FEncoding = decoded.encoding;
  return profile;
}

TProfileFile TProfileFile::Load(const std::string& fileName) {
  std::string bytes;
  const TWholeFileRead result = ReadWholeFile(fileName, bytes);
  if (result == TWholeFileRead::Missing) return {};
  if (result != TWholeFileRead::Done) throw std::runtime_error(WholeFileReadError(result, fileName));
  return Decoded(bytes);
}

TProfileFile TProfileFile::LoadForUpdate(const std::string& fileName) {
  std::string bytes;
  const TWholeFileRead result = ReadWholeFile(fileName, bytes);
  if (result == TWholeFileRead::Missing) return {};
  if (result != TWholeFileRead::Done) throw EProfileWriteError(fileName);
  return Decoded(bytes);
}

std::size_t TProfileFile::FindSection(const std::string& section) const {
  for (std::size_t i = 0; i < FLines.size(); ++i)
    if (FLines[i].kind == TLineKind::Section && SameTextCp1251(FLines[i].name, section)) return i;
  return npos;
}

std::size_t TProfileFile::FindEntry(std::size_t header, const std::string& key) const {
  for (std::size_t i = header + 1; i < FLines.size() && FLines[i].kind != TLineKind::Section; ++i)
    if (FLines[i].kind == TLineKind::Entry && SameTextCp1251(FLines[i].name, key)) return i;
  return npos;
}

std::string TProfileFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def) const {
  const std::size_t header = FindSection(section);
  if (header == npos) return def;
  const std::size_t entry = FindEntry(header, key);
  return entry == npos ? def : EntryValue(FLines[entry]);
}

std::string TProfileFile::EntryValue(const TLine& entry) {
  std::string value = TrimBlanks(entry.value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (value.size() > MaxValueLength) value.resize(MaxValueLength);
  return value;
}

std::int32_t TProfileFile::ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const {
  std::int32_t value = 0;
  return ParseInteger(ReadString(section, key, ""), value) ? value : def;
}

std::vector<std::string> TProfileFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  const std::size_t header = FindSection(section);
  if (header == npos) return keys;
  for (std::size_t i = header + 1; i < FLines.size() && FLines[i].kind != TLineKind::Section; ++i)
    if (FLines[i].kind == TLineKind::Entry) keys.push_back(FLines[i].name);
  return keys;
}

std::vector<std::pair<std::string, std::string>> TProfileFile::ReadSectionValues(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> values;
  const std::size_t header = FindSection(section);
  if (header == npos) return values;
  // A repeated key gives the value of its first entry, as a look-up finds it.
  std::unordered_map<std::string, std::size_t> firstEntry;
  for (std::size_t i = header + 1; i < FLines.size() && FLines[i].kind != TLineKind::Section; ++i) {
    if (FLines[i].kind != TLineKind::Entry) continue;
    const std::size_t first = firstEntry.try_emplace(FoldCp1251(FLines[i].name), i).first->second;
    values.emplace_back(FLines[i].name, EntryValue(FLines[first]));
  }
  return values;
}

void TProfileFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  std::size_t header = FindSection(section);
  if (header == npos) {
    FLines.push_back(ParseLine("[" + section + "]"));
    FLines.push_back(ParseLine(key + "=" + value));
    return;
  }
  if (const std::size_t entry = FindEntry(header, key); entry != npos) {
    FLines[entry] = ParseLine(FLines[entry].name + "=" + value);
    return;
  }
  std::size_t insertAt = header + 1;
  for (std::size_t i = header + 1; i < FLines.size() && FLines[i].kind != TLineKind::Section; ++i)
    if (FLines[i].kind == TLineKind::Entry) insertAt = i + 1;
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(insertAt), ParseLine(key + "=" + value));
}

void TProfileFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TProfileFile::AppendSection(const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries) {
  FLines.push_back(ParseLine("[" + section + "]"));
  for (const auto& [key, value] : entries) FLines.push_back(ParseLine(key + "=" + value));
}

void TProfileFile::EraseSection(const std::string& section) {
  std::vector<TLine> kept;
  kept.reserve(FLines.size());
  bool erasing = false;
  for (TLine& line : FLines) {
    if (line.kind == TLineKind::Section) erasing = SameTextCp1251(line.name, section);
    if (!erasing) kept.push_back(std::move(line));
  }
  FLines = std::move(kept);
}

std::string TProfileFile::Text() const {
  std::string text;
  for (const TLine& line : FLines) text += line.text + "\r\n";
  return text;
}

void TProfileFile::SaveTo(const std::string& fileName) const {
  if (!WriteWholeFile(fileName, EncodeFileText(Text(), FEncoding))) throw EProfileWriteError(fileName);
}
