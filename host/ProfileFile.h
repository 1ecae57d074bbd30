#pragma once
// Sectioned key-and-value text files ("[Section]" / "Key=Value" lines), held in memory between
// loading and saving. Look-ups ignore letter case; lines that are neither a section header nor an
// entry are kept as they stand and never found.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The file could not be written; what() is "Unable to write to <path>".
class EProfileWriteError : public std::runtime_error {
 public:
  explicit EProfileWriteError(const std::string& fileName);
};

class TProfileFile {
 public:
  static constexpr std::size_t MaxValueLength = 2047;

  TProfileFile() = default;
  // A file that is missing or cannot be read gives an empty profile.
  static TProfileFile Load(const std::string& fileName);
  // Lines may end in CR LF, LF or a lone CR.
  static TProfileFile FromText(const std::string& text);

  // The value after "=", blanks trimmed, one pair of matching quotes removed, at most 2047
  // characters; the default when the section or the key is missing.
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // A decimal integer, or a hexadecimal one after "0x"; the default for anything else.
  std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
  // The keys of the section in file order, duplicates included.
  std::vector<std::string> ReadSection(const std::string& section) const;

  // Replaces the value in place; a new key goes to the end of its section, a new section to the
  // end of the file. The value must be a single line.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  // Removes every section of that name with all its lines.
  void EraseSection(const std::string& section);

  std::string Text() const;  // lines ending in CR LF
  // Replaces the file; throws EProfileWriteError when it cannot be written.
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

  // Index of the header of the first section of that name, or npos.
  std::size_t FindSection(const std::string& section) const;
  // Index of the first entry of the key in the section starting at header, or npos.
  std::size_t FindEntry(std::size_t header, const std::string& key) const;

  std::vector<TLine> FLines;
};
