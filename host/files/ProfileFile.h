#pragma once
// Sectioned key-and-value text files ("[Section]" / "Key=Value" lines), held in memory between
// loading and saving. Look-ups ignore letter case; lines that are neither a section header nor an
// entry, comment lines starting with ";" among them, are kept as they stand and never found.
// A file saved as Unicode (with its byte-order mark) is read as such and saved back as such, and
// every line the library does not write goes back with its own bytes and line end: characters
// beyond Windows-1251 in other programs' sections are never lost. The text is held once, with
// one offset per line, so that memory stays a small multiple of the file; the look-ups parse the
// lines once into sections and keys, not once per value looked up.
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/text/FileText.h"

// The file could not be written; what() is "Unable to write to <path>", or the reason given.
class TProfileWriteError : public std::runtime_error {
 public:
  explicit TProfileWriteError(const std::string& fileName);
  TProfileWriteError(const std::string& fileName, const std::string& message);
  const std::string& FileName() const { return FFileName; }

 private:
  std::string FFileName;
};

class TProfileFile {
 public:
  static constexpr std::size_t MaxValueLength = 2047;

  TProfileFile() = default;
  // A missing file gives an empty profile; one that exists but cannot be read (locked, no right
  // to read, too large, no regular file) throws std::runtime_error with the reading error.
  static TProfileFile Load(const std::string& fileName);
  // The same before rewriting the file: one that cannot be read throws TProfileWriteError, as its
  // other sections could not be kept.
  static TProfileFile LoadForUpdate(const std::string& fileName);
  // The bytes of a Windows-1251 file; lines may end in CR LF, LF or a lone CR.
  static TProfileFile FromText(std::string text);

  // The value after "=", blanks trimmed, one pair of matching quotes removed, at most 2047
  // characters; the default when the section or the key is missing.
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // A decimal integer, or a hexadecimal one after "0x"; the default for anything else.
  std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
  // The keys of the section in file order, duplicates included.
  std::vector<std::string> ReadSection(const std::string& section) const;
  // Each key of the section in file order with what ReadString gives for it.
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(const std::string& section) const;
  // The same one pair at a time, without holding them all.
  void ForEachSectionValue(const std::string& section,
                           const std::function<void(const std::string& key, const std::string& value)>& visit) const;

  // Replaces the value in place; a new key goes to the end of its section, a new section to the
  // end of the file. The value must be a single line. Lines written here end in CR LF.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  // A new section at the end of the file, for one that is not in it: the same as writing its
  // distinct keys one by one, in time linear in their number.
  void AppendSection(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries);
  // Writes the entries into the first section of that name, every other line kept where it is: a
  // key found there takes the new value in its own line (a later line of the same key goes), a key
  // not found follows the section's last entry, a section not found goes to the end of the file.
  // A later section of the same name loses the entries' keys, which it would repeat. A key of these
  // sections that is not written goes when stale(key) says so; a section left with no line at all
  // goes too. Linear in the lines of the file and the entries.
  void UpdateSection(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries,
                     const std::function<bool(const std::string& key)>& stale);

  // The text as it would be saved, in UTF-8.
  std::string Text() const;
  // Replaces the file, in the encoding it was loaded in; throws TProfileWriteError when it cannot
  // be written, or when it would be larger than a file the library reads (nothing is written then).
  void SaveTo(const std::string& fileName) const;

 private:
  enum class TLineKind { Other, Section, Entry };
  struct TLine {
    TLineKind Kind = TLineKind::Other;
    std::string_view Name;   // section name or key, trimmed, in the kept form
    std::string_view Value;  // raw text after the first "=" of an entry
  };
  // Offsets with this bit point into the lines the library wrote.
  static constexpr std::uint32_t Written = 0x80000000u;

  static TProfileFile Kept(TFileText kept);
  static TLine ParseLine(std::string_view text);
  std::string_view LineText(std::size_t i) const;
  std::string_view LineEnd(std::size_t i) const;   // CR LF, CR, LF, or empty for a last line without one
  TLine LineAt(std::size_t i) const { return ParseLine(LineText(i)); }
  bool NameIs(std::string_view name, const std::string& wanted) const;
  std::string Utf8(std::string_view kept) const { return KeptToUtf8(std::string(kept), FEncoding); }
  // The same without a copy where the kept form is the UTF-8 already (Unicode, or ASCII);
  // else converted into buffer.
  std::string_view Utf8View(std::string_view kept, std::string& buffer) const;
  // The value as ReadString gives it.
  std::string EntryValue(const TLine& entry) const;
  // A line of text added with its CR LF; the offset to put among the lines.
  std::uint32_t AddLine(const std::string& text);
  std::string KeptText() const;

  // Index of the header of the first section of that name, or npos.
  std::size_t FindSection(const std::string& section) const;
  // Index of the first entry of the key in the section starting at header, or npos.
  std::size_t FindEntry(std::size_t header, const std::string& key) const;
  // The same two for the look-ups, through the read index instead of a walk over the lines.
  std::size_t IndexedSection(const std::string& section) const;
  std::size_t IndexedEntry(std::size_t header, const std::string& key) const;

  // The lines parsed once for the look-ups: the section headers, and the entries of each section
  // looked into, in file order with the hash of their folded name, so that a look-up compares
  // numbers in one sweep and no name is copied. It stands for the lines as they were when it was
  // built: every change adds a written line or drops lines, which its stamp tells.
  struct TNamedLine {
    std::uint32_t Line = 0;
    std::uint32_t Hash = 0;   // of the folded name, to compare a name only when it may match
  };
  struct TReadIndex {
    std::size_t Lines = 0, WrittenSize = 0;
    bool Built = false;
    std::vector<TNamedLine> Sections;
    struct TEntries {
      std::size_t Header;
      std::vector<TNamedLine> Lines;
    };
    std::vector<TEntries> Entries;
  };
  const TReadIndex& ReadIndex() const;
  TNamedLine Named(std::uint32_t line) const;
  // The first of the lines with that name, or npos.
  std::size_t Find(const std::vector<TNamedLine>& lines, const std::string& name) const;
  mutable TReadIndex FIndex;

  std::string FText;      // the file as read, in its kept form (i18n/FileText.h); never changed
  std::string FWritten;   // lines the library wrote, in the same form, each ending in CR LF
  std::deque<std::uint32_t> FLines;   // where each line starts; a deque grows without copying
  TFileEncoding FEncoding = TFileEncoding::Cp1251;
};
