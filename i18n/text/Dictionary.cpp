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
  bool Lossy;   // its line, read from a Unicode file, held a character Windows-1251 has not
};
bool Loaded = false;
std::string Text;
std::vector<TEntry> Entries;

// A line is: quote, source text, the separator "=", translation, quote. The first and the
// last character are skipped unseen, so a malformed line still gives an entry. Only the first
// entry for a text is ever found, so a later one for the empty text (an empty line) is not kept.
void AddEntry(std::size_t start, std::size_t end, bool lossy, bool& emptySourceSeen) {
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
  Entries.push_back({source.first, source.second, translation.first, translation.second, lossy});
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

// A Unicode file is taken line by line into Windows-1251, so that each entry knows whether the code
// page held every character of it (line ends are the same bytes in both forms).
void LoadDictionaryBytes(std::string bytes) {
  FreeDictionary();
  Loaded = true;
  const TFileText kept = KeepFileText(std::move(bytes));
  const std::string& file = kept.Text;
  if (file.size() >= UINT32_MAX) return FreeDictionary();
  const bool unicode = kept.Encoding != TFileEncoding::Cp1251;
  Text.reserve(file.size());
  bool emptySourceSeen = false;
  for (std::size_t start = 0; start < file.size();) {
    const std::size_t begin = start + (start > 0 && file[start] == '\n' && file[start - 1] == '\r' ? 1 : 0);
    std::size_t end = begin;
    while (end < file.size() && file[end] != '\r' && file[end] != '\n') ++end;
    const std::string_view line = std::string_view(file).substr(begin, end - begin);
    const std::size_t at = Text.size();
    bool lossy = false;
    if (unicode) {
      const std::string cp1251 = KeptToCp1251(line, kept.Encoding);
      lossy = Cp1251ToKept(cp1251, kept.Encoding) != line;
      Text += cp1251;
    } else {
      Text += line;
    }
    AddEntry(at, Text.size(), lossy, emptySourceSeen);
    start = end + 1;
  }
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
    if (SameTextCp1251(Piece(entry.Source, entry.SourceEnd), key)) return &entry;
  return nullptr;
}

}  // namespace

std::string Translate(const std::string& text) {
  const std::string key = ReplaceAll(text, "\r\n", "||");
  const TEntry* entry = Find(key);
  return ReplaceAll(entry ? std::string(Piece(entry->Translation, entry->TranslationEnd)) : key, "||", "\r\n");
}

bool TranslationFitsCp1251(const std::string& text) {
  const TEntry* entry = Find(ReplaceAll(text, "\r\n", "||"));
  return !entry || !entry->Lossy;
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
