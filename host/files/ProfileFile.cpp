/*
 * Keeps a sectioned key-and-value text in memory and edits it without moving the loaded text.
 * FText holds the text as loaded, FWritten collects the lines written since, and FLines lists the
 * start of each current line in file order, with the Written bit telling which of the two buffers
 * it lies in. Lines are parsed again whenever they are looked at. Reads go through an index built
 * on demand, while writes scan FLines and put new positions into it. SaveTo joins the lines in
 * order and encodes them as the file was; names and values are handed out as UTF-8.
 */
#include "host/files/ProfileFile.h"

#include "i18n/text/WholeFile.h"
#include "i18n/text/TextUtils.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "i18n/text/FileUtils.h"

namespace {

constexpr auto npos = std::string::npos;

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }

// 99 lies above both bases, so the single test against the base in ParseInteger refuses other
// characters as well as a hex letter in a decimal number.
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
  // Refuses an empty text, a lone sign and a bare "0x".
  if (i == text.size()) return false;
  // A negative number may go one further: "-2147483648" is read, "2147483648" is refused. The
  // limit holds for hex digits too, so "0xFFFFFFFF" is refused and not taken as -1.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) return false;
    value = value * base + digit;
    // Testing after each digit keeps value small enough for the next multiplication, so a very
    // long row of digits cannot overflow the 64 bits.
    if (value > limit) return false;
  }
  result = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

// Cut to 32 bits to keep TNamedLine small. Different names may share a hash, so a match still has
// to be confirmed by NameIs.
std::uint32_t FoldedHash(const std::string& folded) { return static_cast<std::uint32_t>(std::hash<std::string>{}(folded)); }

}  // namespace

TProfileWriteError::TProfileWriteError(const std::string& fileName)
    : TProfileWriteError(fileName, "Unable to write to " + fileName) {}

TProfileWriteError::TProfileWriteError(const std::string& fileName, const std::string& message)
    : std::runtime_error(message), FFileName(fileName) {}

// Sorts one line into header, entry or other. "[a" without "]", a line starting with ";" and a
// line with nothing before "=" stay Other, which look-ups pass over but saving keeps. Text after
// the first "]" of a header is ignored. The first "=" divides an entry, so "A=B=C" has the key "A"
// and the value "B=C"; the value stays untrimmed until EntryValue.
TProfileFile::TLine TProfileFile::ParseLine(std::string_view text) {
  TLine line;
  const std::string_view trimmed = TrimBlanks(text);
  if (!trimmed.empty() && trimmed[0] == '[') {
    const std::size_t close = trimmed.find(']');
    if (close != npos) {
      line.Kind = TLineKind::Section;
      line.Name = TrimBlanks(trimmed.substr(1, close - 1));
    }
    return line;
  }
  if (!trimmed.empty() && trimmed[0] == ';') return line;
  const std::size_t equals = text.find('=');
  if (equals == npos) return line;
  line.Name = TrimBlanks(text.substr(0, equals));
  if (line.Name.empty()) return line;
  line.Kind = TLineKind::Entry;
  line.Value = text.substr(equals + 1);
  return line;
}

// Takes over the text and records where its lines start. CR LF counts as one end: in "a\r\nb" the
// starts are 0 and 3. A final line end starts no further line.
TProfileFile TProfileFile::Kept(TFileText kept) {
  TProfileFile profile;
  profile.FText = std::move(kept.Text);
  profile.FEncoding = kept.Encoding;
  const std::string& text = profile.FText;
  // Offsets must stay below the Written bit, or a position in FText would be taken for one in
  // FWritten.
  if (text.size() >= Written) throw std::length_error("profile text too long");
  for (std::size_t start = 0; start < text.size();) {
    profile.FLines.push_back(static_cast<std::uint32_t>(start));
    std::size_t end = start;
    while (end < text.size() && !IsLineEnd(text[end])) ++end;
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return profile;
}

TProfileFile TProfileFile::FromText(std::string text) { return Kept({std::move(text), TFileEncoding::Cp1251}); }

// A missing file is an empty profile, but one that exists and cannot be read throws, so that its
// values are not silently replaced by defaults.
TProfileFile TProfileFile::Load(const std::string& fileName) {
  std::string bytes;
  const TWholeFileRead result = ReadWholeFile(fileName, bytes);
  if (result == TWholeFileRead::Missing) return {};
  if (result != TWholeFileRead::Done) throw std::runtime_error(WholeFileReadError(result, fileName));
  return Kept(KeepFileText(std::move(bytes)));
}

// Differs from Load in the error for an unreadable file: the caller means to save over it, and
// going on with an empty profile would lose its contents, so this counts as a failed write.
TProfileFile TProfileFile::LoadForUpdate(const std::string& fileName) {
  std::string bytes;
  const TWholeFileRead result = ReadWholeFile(fileName, bytes);
  if (result == TWholeFileRead::Missing) return {};
  if (result != TWholeFileRead::Done) throw TProfileWriteError(fileName);
  return Kept(KeepFileText(std::move(bytes)));
}

// Only starts are stored, so the end is searched for on each call. The view points into FText or
// FWritten and does not outlive a change of that buffer.
std::string_view TProfileFile::LineText(std::size_t i) const {
  const std::uint32_t at = FLines[i];
  const std::string_view text = at & Written ? std::string_view(FWritten) : std::string_view(FText);
  const std::size_t start = at & ~Written;
  std::size_t end = start;
  while (end < text.size() && !IsLineEnd(text[end])) ++end;
  return text.substr(start, end - start);
}

// Empty only for a last line of FText that has no line end; lines in FWritten get CR LF from
// AddLine.
std::string_view TProfileFile::LineEnd(std::size_t i) const {
  const std::uint32_t at = FLines[i];
  const std::string_view text = at & Written ? std::string_view(FWritten) : std::string_view(FText);
  const std::size_t end = (at & ~Written) + LineText(i).size();
  if (end == text.size()) return {};
  return text.substr(end, text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

// Converts only when the text is Windows-1251 and has characters beyond ASCII. The result may
// point into buffer, so buffer has to live as long as the view is used.
std::string_view TProfileFile::Utf8View(std::string_view kept, std::string& buffer) const {
  if (FEncoding != TFileEncoding::Cp1251 || IsAscii(kept)) return kept;
  buffer = Utf8(kept);
  return buffer;
}

bool TProfileFile::NameIs(std::string_view name, const std::string& wanted) const {
  std::string buffer;
  return SameTextUtf8(Utf8View(name, buffer), wanted);
}

// Stores the line and returns its marked position; it becomes part of the profile only when the
// caller puts that position into FLines. The text must be a single line, since LineText reads it
// back only up to its first line end. A replaced line stays in FWritten, unused.
std::uint32_t TProfileFile::AddLine(const std::string& text) {
  const std::size_t at = FWritten.size();
  FWritten += Utf8ToKept(text, FEncoding);
  FWritten += "\r\n";
  if (FWritten.size() >= Written) throw std::length_error("profile text too long");
  return static_cast<std::uint32_t>(at) | Written;
}

// The writers scan directly instead of using the index, which their own changes would make stale.
std::size_t TProfileFile::FindSection(const std::string& section) const {
  for (std::size_t i = 0; i < FLines.size(); ++i)
    if (const TLine line = LineAt(i); line.Kind == TLineKind::Section && NameIs(line.Name, section)) return i;
  return npos;
}

std::size_t TProfileFile::FindEntry(std::size_t header, const std::string& key) const {
  for (std::size_t i = header + 1; i < FLines.size(); ++i) {
    const TLine line = LineAt(i);
    if (line.Kind == TLineKind::Section) break;
    if (line.Kind == TLineKind::Entry && NameIs(line.Name, key)) return i;
  }
  return npos;
}

// The number is an index into FLines, not a text position, so it holds only while no line is
// inserted or removed.
TProfileFile::TNamedLine TProfileFile::Named(std::uint32_t line) const {
  std::string buffer;
  return {line, FoldedHash(FoldUtf8(Utf8View(LineAt(line).Name, buffer)))};
}

// The lists are in file order, so of several equal names the first is found. The hash spares a
// name comparison for most other lines.
std::size_t TProfileFile::Find(const std::vector<TNamedLine>& lines, const std::string& name) const {
  const std::uint32_t hash = FoldedHash(FoldUtf8(name));
  for (const TNamedLine& line : lines)
    if (line.Hash == hash && NameIs(LineAt(line.Line).Name, name)) return line.Line;
  return npos;
}

// The index is stale once the number of lines or the size of FWritten has changed. Both are
// needed: replacing a value keeps the line count but adds to FWritten, and removing lines does the
// reverse. Look-ups fill FIndex although they are const, so one profile must not be read from two
// threads at once.
const TProfileFile::TReadIndex& TProfileFile::ReadIndex() const {
  if (FIndex.Built && FIndex.Lines == FLines.size() && FIndex.WrittenSize == FWritten.size()) return FIndex;
  FIndex = {FLines.size(), FWritten.size(), true, {}, {}};
  std::uint32_t i = 0;
  for (const std::uint32_t at : FLines) {
    // Only a line whose first character after blanks is "[" can be a header.
    const std::string_view text = at & Written ? std::string_view(FWritten) : std::string_view(FText);
    std::size_t first = at & ~Written;
    while (first < text.size() && IsBlank(text[first])) ++first;
    if (first < text.size() && text[first] == '[' && LineAt(i).Kind == TLineKind::Section) FIndex.Sections.push_back(Named(i));
    ++i;
  }
  return FIndex;
}

std::size_t TProfileFile::IndexedSection(const std::string& section) const { return Find(ReadIndex().Sections, section); }

std::size_t TProfileFile::IndexedEntry(std::size_t header, const std::string& key) const {
  // Called for its effect: a stale index is rebuilt, which also drops the entry lists whose line
  // numbers no longer hold.
  ReadIndex();
  auto entries = std::find_if(FIndex.Entries.begin(), FIndex.Entries.end(),
                              [header](const TReadIndex::TEntries& e) { return e.Header == header; });
  // A section's entries are listed at the first look-up in it. The list stops at the next header,
  // so a later section of the same name is not searched.
  if (entries == FIndex.Entries.end()) {
    TReadIndex::TEntries made{header, {}};
    for (std::size_t i = header + 1; i < FLines.size(); ++i) {
      const TLineKind kind = LineAt(i).Kind;
      if (kind == TLineKind::Section) break;
      if (kind == TLineKind::Entry) made.Lines.push_back(Named(static_cast<std::uint32_t>(i)));
    }
    FIndex.Entries.push_back(std::move(made));
    // push_back may invalidate the iterator, so it is taken again.
    entries = FIndex.Entries.end() - 1;
  }
  return Find(entries->Lines, key);
}

// The default stands in for a missing section or key only; an entry with nothing after "=" gives
// an empty text.
std::string TProfileFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def) const {
  const std::size_t header = IndexedSection(section);
  if (header == npos) return def;
  const std::size_t entry = IndexedEntry(header, key);
  return entry == npos ? def : EntryValue(LineAt(entry));
}

// Blanks go before the quotes, so blanks inside the quotes survive. The length of at least 2 keeps
// a lone quote character from counting as a pair.
std::string TProfileFile::EntryValue(const TLine& entry) const {
  std::string value = Utf8(TrimBlanks(entry.Value));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  // The limit counts characters. The byte count is never smaller, so it serves as a cheap first
  // test, and the cut never splits a character.
  if (value.size() > MaxValueLength) value.resize(Utf8Prefix(value, MaxValueLength).size());
  return value;
}

// A missing key reads as an empty text, which ParseInteger refuses, so it takes the same way to
// the default as a malformed number.
std::int32_t TProfileFile::ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const {
  std::int32_t value = 0;
  return ParseInteger(ReadString(section, key, ""), value) ? value : def;
}

std::vector<std::string> TProfileFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  const std::size_t header = IndexedSection(section);
  if (header == npos) return keys;
  for (std::size_t i = header + 1; i < FLines.size(); ++i) {
    const TLine line = LineAt(i);
    if (line.Kind == TLineKind::Section) break;
    if (line.Kind == TLineKind::Entry) keys.push_back(Utf8(line.Name));
  }
  return keys;
}

// Calls visit once for each entry of the first section of that name, in file order. It runs in the
// middle of the walk over FLines, so visit must not write to this profile.
void TProfileFile::ForEachSectionValue(
    const std::string& section, const std::function<void(const std::string& key, const std::string& value)>& visit) const {
  const std::size_t header = IndexedSection(section);
  if (header == npos) return;
  std::size_t end = header + 1;
  while (end < FLines.size() && LineAt(end).Kind != TLineKind::Section) ++end;
  // A repeated key gives the value of its first entry, as a look-up finds it: the first entry of
  // each key is found in a table of line indices hashed by the key in one letter case, which
  // costs two indices a line, not a copy of every key.
  std::size_t slots = 16;
  while (slots < 2 * (end - header)) slots *= 2;
  // The slot count is a power of two, so a mask replaces the division, and at least twice the
  // section's lines, so a free slot always ends the probing. A header with 20 lines gives 2 * 21 =
  // 42, hence 64 slots.
  std::vector<std::uint32_t> first(slots, 0);   // line index + 1; 0 is a free slot
  for (std::size_t i = header + 1; i < end; ++i) {
    const TLine line = LineAt(i);
    if (line.Kind != TLineKind::Entry) continue;
    const std::string key = Utf8(line.Name);
    const std::size_t hash = std::hash<std::string>{}(FoldUtf8(key));
    std::size_t slot = hash & (slots - 1);
    while (first[slot] != 0 && !NameIs(LineAt(first[slot] - 1).Name, key)) slot = (slot + 1) & (slots - 1);
    if (first[slot] == 0) first[slot] = static_cast<std::uint32_t>(i + 1);
    // A repeated key is visited again with the first value: "K=a" and then "K=b" give "a" twice.
    visit(key, EntryValue(LineAt(first[slot] - 1)));
  }
}

std::vector<std::pair<std::string, std::string>> TProfileFile::ReadSectionValues(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> values;
  ForEachSectionValue(section, [&values](const std::string& key, const std::string& value) {
    values.emplace_back(key, value);
  });
  return values;
}

void TProfileFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  std::size_t header = FindSection(section);
  if (header == npos) {
    FLines.push_back(AddLine("[" + section + "]"));
    FLines.push_back(AddLine(key + "=" + value));
    return;
  }
  if (const std::size_t entry = FindEntry(header, key); entry != npos) {
    // The key keeps the spelling it has in the file. The new text is a complete string before
    // AddLine extends FWritten, where the old line may itself lie.
    FLines[entry] = AddLine(Utf8(LineAt(entry).Name) + "=" + value);
    return;
  }
  // A new entry goes after the last entry, not at the section's end, so blank or comment lines
  // before the next header stay below it. With the header at 0, an entry at 1 and a blank line at
  // 2, it goes to 2.
  std::size_t insertAt = header + 1;
  for (std::size_t i = header + 1; i < FLines.size(); ++i) {
    const TLine line = LineAt(i);
    if (line.Kind == TLineKind::Section) break;
    if (line.Kind == TLineKind::Entry) insertAt = i + 1;
  }
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(insertAt), AddLine(key + "=" + value));
}

void TProfileFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

// Does not look for a section of that name; UpdateSection calls it only after finding none.
void TProfileFile::AppendSection(const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries) {
  FLines.push_back(AddLine("[" + section + "]"));
  for (const auto& [key, value] : entries) FLines.push_back(AddLine(key + "=" + value));
}

// Brings all sections of that name in line with entries in one pass. The first copy gets the
// values: known keys in place, new ones after its last kept entry. Later copies lose those keys.
// Entries for which stale returns true are dropped from each copy, other entries and loose lines
// stay, and a null stale drops nothing.
void TProfileFile::UpdateSection(const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries,
                                 const std::function<bool(const std::string& key)>& stale) {
  if (FindSection(section) == npos) {
    if (!entries.empty()) AppendSection(section, entries);
    return;
  }
  std::unordered_map<std::string, std::size_t> wanted;   // folded key -> index of its entry
  // The keys in entries must differ in more than letter case: only the first of two equal ones is
  // matched here, and the second would be added as a line of its own.
  for (std::size_t i = 0; i < entries.size(); ++i) wanted.emplace(FoldUtf8(entries[i].first), i);
  std::vector<bool> written(entries.size(), false);
  // The new order is built aside, so line numbers stay valid during the pass, and an exception
  // from AddLine leaves FLines as it was.
  std::deque<std::uint32_t> result;
  bool first = true;
  for (std::size_t i = 0; i < FLines.size();) {
    const TLine head = LineAt(i);
    if (head.Kind != TLineKind::Section || !NameIs(head.Name, section)) {
      result.push_back(FLines[i++]);
      continue;
    }
    // The section's lines as they are to be; in a later copy of the section the library's keys go.
    const std::uint32_t header = FLines[i];
    std::vector<std::uint32_t> lines;
    std::size_t afterLastEntry = 0;
    for (++i; i < FLines.size(); ++i) {
      const TLine line = LineAt(i);
      if (line.Kind == TLineKind::Section) break;
      if (line.Kind != TLineKind::Entry) {
        lines.push_back(FLines[i]);
        continue;
      }
      const std::string key = Utf8(line.Name);
      if (const auto found = wanted.find(FoldUtf8(key)); found != wanted.end()) {
        if (!first || written[found->second]) continue;   // a repeated key of the library's goes
        written[found->second] = true;
        lines.push_back(AddLine(key + "=" + entries[found->second].second));
      } else if (stale && stale(key)) {
        // For example, with S1 to S5 in the file and three new subject lines, S4 and S5 match no
        // wanted key and go here.
        continue;
      } else {
        lines.push_back(FLines[i]);
      }
      // Dropped entries and loose lines do not get here, so this marks the place right after the
      // last entry that stays.
      afterLastEntry = lines.size();
    }
    if (first) {
      // Keys not met in the first copy are added in the order of entries, even if a later copy
      // holds them, since that copy loses them.
      std::vector<std::uint32_t> added;
      for (std::size_t e = 0; e < entries.size(); ++e)
        if (!written[e]) added.push_back(AddLine(entries[e].first + "=" + entries[e].second));
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(afterLastEntry), added.begin(), added.end());
      first = false;
    }
    if (lines.empty()) continue;   // a section left without a line goes
    result.push_back(header);
    result.insert(result.end(), lines.begin(), lines.end());
  }
  FLines = std::move(result);
}

// A line that ended the file without a line end gets one when another line follows it.
std::string TProfileFile::KeptText() const {
  // The first pass only adds up the size, so the text is allocated once. A missing line end is
  // counted as 2 bytes, which may reserve slightly too much for the last line.
  std::size_t size = 0;
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    const std::size_t end = LineEnd(i).size();
    size += LineText(i).size() + (end ? end : 2);
  }
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    const std::string_view end = LineEnd(i);
    text.append(LineText(i)).append(end.empty() && i + 1 < FLines.size() ? std::string_view("\r\n") : end);
  }
  return text;
}

// Gives UTF-8 whatever the file's encoding; SaveTo starts from KeptText instead, so that the file
// keeps its own.
std::string TProfileFile::Text() const { return Utf8(KeptText()); }

void TProfileFile::SaveTo(const std::string& fileName) const {
  const std::string bytes = EncodeKeptText(KeptText(), FEncoding);
  // Tested on the encoded bytes and before WriteWholeFile is called, so a text that is too large
  // leaves the existing file alone.
  if (bytes.size() > MaxWholeFileSize) throw TProfileWriteError(fileName, WholeFileTooLargeToWrite(fileName));
  const TWholeFileWrite result = WriteWholeFile(fileName, bytes);
  if (result.Outcome != TWholeFileWrite::Written) throw TProfileWriteError(fileName, WholeFileWriteError(fileName, result));
}
