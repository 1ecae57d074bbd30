#include "i18n/text/Dictionary.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/text/FileText.h"
#include "i18n/text/TextUtils.h"
#include "i18n/text/FileUtils.h"

namespace {

// The dictionary's text, held once; each entry is where its source text and its translation
// stand in it, so that memory stays near the size of the file.
struct TEntry {
  std::uint32_t Source, SourceEnd, Translation, TranslationEnd;
};
bool Loaded = false;
std::string Text;
std::vector<TEntry> Entries;

// A line is: quote, source text, the separator "=", translation, quote. The first and the
// last character are skipped unseen, so a malformed line still gives an entry. Only the first
// entry for a text is ever found, so a later one for the empty text (an empty line) is not kept.
// Inlined into the loop of each kind of file: called once a line, it is most of the load's time.
[[gnu::always_inline]] inline void AddEntry(std::size_t start, std::size_t end, bool& emptySourceSeen) {
  const std::string_view line = std::string_view(Text).substr(start, end - start);
  const std::size_t n = line.size(), found = line.find("\"=\"");
  const bool separated = found != std::string_view::npos;
  // A range of the line, from the offset from up to before to, empty where to is not beyond from.
  const auto range = [&](std::size_t from, std::size_t to) {
    from = std::min(from, n);
    return std::pair{static_cast<std::uint32_t>(start + from), static_cast<std::uint32_t>(start + std::max(from, std::min(to, n)))};
  };
  const auto source = range(1, separated ? found : 0);
  const auto translation = range(separated ? found + 3 : 2, n == 0 ? 0 : n - 1);
  if (source.first == source.second) {
    if (emptySourceSeen) return;
    emptySourceSeen = true;
  }
  Entries.push_back({source.first, source.second, translation.first, translation.second});
}

std::string_view Piece(std::uint32_t from, std::uint32_t to) { return std::string_view(Text).substr(from, to - from); }

}  // namespace

// Lines end with a carriage return, or with a line feed that does not follow one: a line feed
// after a carriage return is dropped, so CR LF reads as CR alone, and what follows the last
// carriage return is a line when it is not empty (a final CR LF leaves the line of its line feed).
void LoadDictionary(const std::string& fileName) {
  FreeDictionary();
  std::string bytes;
  if (ReadWholeFile(fileName, bytes) == TWholeFileRead::Done) LoadDictionaryBytes(std::move(bytes));
}

namespace {

// Calls line(begin, end) for each line of the text, as the comment above says lines end.
template <class TLine>
void ForEachLine(const std::string& text, TLine line) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t begin = start + (start > 0 && text[start] == '\n' && text[start - 1] == '\r' ? 1 : 0);
    std::size_t end = begin;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    line(begin, end);
    start = end + 1;
  }
}

}  // namespace

// A file with a byte-order mark is Unicode; any other is Windows-1251. The text is held as UTF-8
// (line ends are the same bytes in every form).
void LoadDictionaryBytes(std::string bytes) {
  FreeDictionary();
  Loaded = true;
  Text = DecodeFileText(std::move(bytes)).Text;
  if (Text.size() >= UINT32_MAX) return FreeDictionary();
  bool emptySourceSeen = false;
  ForEachLine(Text, [&](std::size_t begin, std::size_t end) { AddEntry(begin, end, emptySourceSeen); });
}

void FreeDictionary() {
  Loaded = false;
  std::string().swap(Text);
  std::vector<TEntry>().swap(Entries);
}

bool DictionaryLoaded() { return Loaded; }

namespace {

// The first entry for the text, looked up as Translate looks it up; none without one.
const TEntry* Find(const std::string& key) {
  if (!Loaded) return nullptr;
  for (const TEntry& entry : Entries)
    if (SameTextUtf8(Piece(entry.Source, entry.SourceEnd), key)) return &entry;
  return nullptr;
}

}  // namespace

std::string Translate(const std::string& text) {
  const std::string key = ReplaceAll(text, "\r\n", "||");
  const TEntry* entry = Find(key);
  return ReplaceAll(entry ? std::string(Piece(entry->Translation, entry->TranslationEnd)) : key, "||", "\r\n");
}

std::string Translate(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string text = Translate(pattern), filled;
  // Scanned once, left to right, so a value holding "%2" is never filled again.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t n = i + 1 < text.size() ? std::size_t(text[i + 1] - '1') : values.size();
    if (text[i] == '%' && n < values.size() && n < 9) {
      filled += values.begin()[n];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}
