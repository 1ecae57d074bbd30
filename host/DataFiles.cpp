/*
 * Carries the calculation's global state to and from sectioned key-and-value files. WriteDataFile
 * and WriteExchangeFile both end in AppendDataSections, so the inputs stand under the same keys in
 * either file and ReadDataFile can take them back from both. Each writer assembles a TProfileFile
 * in memory and touches the disk last, in SaveTo. The numbers come straight from the globals,
 * while the subject text is passed in by the caller.
 */
#include "host/DataFiles.h"

#include <charconv>

#include "engine/CalcState.h"
#include "i18n/NumberText.h"

namespace {

const char* const kSubjectSection = "SubjectCalc";
const char* const kInputSection = "IniData";
const char* const kExchangeSection = "CalcData";

// A value whose fixed-point text would not fit the number scratch text (1e300) is written in the
// shortest form that reads back as the same value.
std::string Fixed(double x) {
  const std::string text = FormatFixed(9, 3, x);
  if (text.size() < NumberScratchSize) return TrimText(text);
  char shortest[32];
  // to_chars writes no terminating zero, so the string is built from the start and end pointers.
  // The longest shortest form of a double has 24 characters, which fits the 32.
  return std::string(shortest, std::to_chars(shortest, shortest + sizeof shortest, x).ptr);
}

// An integer entry within min..max, else the default.
std::int32_t ReadBounded(const TProfileFile& file, const char* key, std::int32_t def, std::int32_t min,
                         std::int32_t max) {
  const std::int32_t value = file.ReadInteger(kInputSection, key, def);
  // A value out of range is not clamped: a belt type of 3 with the range 1..2 becomes the default
  // 1, not 2.
  return value >= min && value <= max ? value : def;
}

}  // namespace

// Empty lines inside the text are kept, but a final line break adds none: "a\r\n\r\nb\r\n" gives
// "a", "" and "b". An empty text gives no lines.
std::vector<std::string> SubjectLines(const std::string& subjectText) {
  constexpr std::size_t limit = TProfileFile::MaxValueLength;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < subjectText.size()) {
    std::size_t end = subjectText.find_first_of("\r\n", start);
    if (end == std::string::npos) end = subjectText.size();
    // A long line breaks at its last blank that fits, which the break replaces, as a wrapping
    // memo shows it; without such a blank, after the limit.
    std::size_t piece = start;
    while (end - piece > limit) {
      // The search may hit the blank just past the limit: it is dropped, so the piece before it
      // still has at most 2047 characters.
      const std::size_t blank = subjectText.rfind(' ', piece + limit);
      // rfind can run back into earlier pieces or lines, so only a blank after the start of this
      // piece counts; this also makes every round advance. 3000 characters without a blank give
      // pieces of 2047 and 953.
      const bool atBlank = blank != std::string::npos && blank > piece;
      lines.push_back(subjectText.substr(piece, (atBlank ? blank : piece + limit) - piece));
      piece = atBlank ? blank + 1 : piece + limit;
    }
    lines.push_back(subjectText.substr(piece, end - piece));
    // CR LF counts as one line end; otherwise its LF would add an empty line.
    if (end + 1 < subjectText.size() && subjectText[end] == '\r' && subjectText[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

namespace {

// "SubjectCalc" (when the text has a line) and "IniData" at the end of a file that has neither.
void AppendDataSections(TProfileFile& file, const std::string& subjectText) {
  std::vector<std::pair<std::string, std::string>> subject;
  // The number is taken before the line is added, so the keys run S1, S2 and so on.
  for (const std::string& line : SubjectLines(subjectText)) subject.emplace_back("S" + std::to_string(subject.size() + 1), line);
  if (!subject.empty()) file.AppendSection(kSubjectSection, subject);
  // ReadDataFile looks up these same keys; a key renamed on one side only would silently read as
  // its default.
  file.AppendSection(kInputSection, {{"reP1", Fixed(reP1)},
                                     {"reW1", Fixed(reW1)},
                                     {"inBeltType", std::to_string(inBeltType)},
                                     {"inRollersInside", std::to_string(inRollersInside)},
                                     {"inRollerOutside", std::to_string(inRollerOutside)},
                                     {"reKd", Fixed(reKd)},
                                     {"reU", Fixed(reU)},
                                     {"inZ1", std::to_string(inZ1)}});
}

}  // namespace

void WriteDataFile(const std::string& fileName, const std::string& subjectText) {
  TProfileFile file = TProfileFile::LoadForUpdate(fileName);
  // Both old sections go before the new ones are appended, since look-ups take the first section
  // of a name and would find the old values.
  file.EraseSection(kSubjectSection);
  file.EraseSection(kInputSection);
  AppendDataSections(file, subjectText);
  file.SaveTo(fileName);
}

void ReadDataFile(const std::string& fileName) {
  // A missing or unreadable file gives an empty profile, so the subject text is cleared and every
  // input gets its default, without an error.
  const TProfileFile file = TProfileFile::Load(fileName);
  std::string subject;
  // The keys are ignored and file order decides. Each value gets its own CR LF, so a line broken
  // at the length limit comes back as several lines.
  for (const auto& [key, value] : file.ReadSectionValues(kSubjectSection)) subject += value + "\r\n";
  strSubjectCalc = subject;
  reP1 = ParseFloat(file.ReadString(kInputSection, "reP1", "1.0"));
  reW1 = ParseFloat(file.ReadString(kInputSection, "reW1", "0.0"));
  // The range is checked before the cast to eight bits, where 257 would turn into 1.
  inBeltType = static_cast<std::uint8_t>(ReadBounded(file, "inBeltType", 1, 1, 2));
  inRollersInside = static_cast<std::uint8_t>(ReadBounded(file, "inRollersInside", 0, 0, 2));
  inRollerOutside = static_cast<std::uint8_t>(ReadBounded(file, "inRollerOutside", 0, 0, 1));
  reKd = ParseFloat(file.ReadString(kInputSection, "reKd", "1.0"));
  reU = ParseFloat(file.ReadString(kInputSection, "reU", "1.0"));
  const std::int32_t z1 = ParseInt(file.ReadString(kInputSection, "inZ1", "1"));
  // A missing key gives 1, but a number outside the 16-bit range gives 0; a plain cast would turn
  // 65537 into 1.
  inZ1 = static_cast<std::uint16_t>(z1 >= 0 && z1 <= 0xFFFF ? z1 : 0);
}

// Starts from an empty profile, so nothing of an earlier file is kept. Without a subject text the
// input sections are left out; an empty text still writes the inputs.
void WriteExchangeFile(const std::string& fileName, const std::optional<std::string>& subjectText) {
  TProfileFile file;
  const auto fixed = [&](const char* key, double x) { file.WriteString(kExchangeSection, key, Fixed(x)); };
  const auto integer = [&](const char* key, std::int32_t n) { file.WriteInteger(kExchangeSection, key, n); };
  fixed("P1", reP1);
  fixed("W1", reW1);
  fixed("U", reU);
  file.WriteString(kExchangeSection, "BeltType", BeltTypeName(inBeltType));
  integer("RollersInside", inRollersInside);
  integer("RollerOutside", inRollerOutside);
  fixed("Kd", reKd);
  file.WriteString(kExchangeSection, "BeltSign", strBeltSign);
  fixed("M", reM);
  fixed("P", reP);
  integer("Zp", inZp);
  integer("Z0", inZ0);
  fixed("Alfa", reAlfa);
  fixed("V", reV);
  fixed("F0", reF0);
  fixed("Ft", reFt);
  fixed("Fn", reFn);
  integer("Z1", inZ1);
  integer("Z2", inZ2);
  fixed("D1", reD1);
  fixed("D2", reD2);
  fixed("Da1", reDa1);
  fixed("Da2", reDa2);
  fixed("Df1", reDf1);
  fixed("Df2", reDf2);
  fixed("A", reA);
  fixed("Lp", reLp);
  fixed("B", reB);
  fixed("B0", reB0);
  fixed("Sh", reSH);
  fixed("Gamma", reGAMMA);
  if (subjectText) AppendDataSections(file, *subjectText);
  file.SaveTo(fileName);
}
