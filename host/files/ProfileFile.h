#pragma once
// Sectioned key-and-value text files ("[Section]" / "Key=Value" lines), held in memory between
// loading and saving. Look-ups ignore letter case; lines that are neither a section header nor an
// entry, comment lines starting with ";" among them, are kept as they stand and never found.
// A file saved as Unicode (with its byte-order mark) is read as such and saved back as such.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "i18n/text/FileText.h"

// The file could not be written; what() is "Unable to write to <path>".
class EProfileWriteError : public std::runtime_error {
 public:
  explicit EProfileWriteError(const std::string& fileName);
};

class TProfileFile {
 public:
  static constexpr std::size_t MaxValueLength = 2047;

  TProfileFile() = default;
  // A missing file gives an empty profile; one that exists but cannot be read (locked, no right
  // to read, too large, no regular file) throws std::runtime_error with the reading error.
  static TProfileFile Load(const std::string& fileName);
  // The same before rewriting the file: one that cannot be read throws EProfileWriteError, as its
  // other sections could not be kept.
  static TProfileFile LoadForUpdate(const std::string& fileName);
  // Lines may end in CR LF, LF or a lone CR.
  static TProfileFile FromText(const std::string& text);

  // The value after "=", blanks trimmed, one pair of matching quotes removed, at most 2047
  // characters; the default when the section or the key is missing.
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // A decimal integer, or a hexadecimal one after "0x"; the default for anything else.
  std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
  // The keys of the section in file order, duplicates included.
  std::vector<std::string> ReadSection(const std::string& section) const;
  // Each key of the section in file order with what ReadString gives for it.
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(const std::string& section) const;

  // Replaces the value in place; a new key goes to the end of its section, a new section to the
  // end of the file. The value must be a single line.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  // A new section at the end of the file, for one that is not in it: the same as writing its
  // distinct keys one by one, in time linear in their number.
  void AppendSection(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries);
  // Removes every section of that name with all its lines.
  void EraseSection(const std::string& section);

  std::string Text() const;  // lines ending in CR LF
  // Replaces the file, in the encoding it was loaded in; throws EProfileWriteError when it cannot
  // be written.
  void SaveTo(const std::string& fileName) const;

 private:
  enum class TLineKind { Other, Section, Entry };
  struct TLine {
    TLineKind kind = TLineKind::Other;
    std::string name;   // section name or key, trimmed
    std::string value;  // raw text after the first "=" of an entry
    std::string text;   // the whole line as stored
  };
  static TLine ParseLine(const std::string& text);
  static TProfileFile Decoded(const std::string& bytes);
  // The value as ReadString gives it.
  static std::string EntryValue(const TLine& entry);

  // Index of the header of the first section of that name, or npos.
  std::size_t FindSection(const std::string& section) const;
  // Index of the first entry of the key in the section starting at header, or npos.
  std::size_t FindEntry(std::size_t header, const std::string& key) const;

  std::vector<TLine> FLines;
  TFileEncoding FEncoding = TFileEncoding::Cp1251;
};
