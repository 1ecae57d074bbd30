/*
 * Builds a dBase III file as one string of bytes. NumericCell and TextCell check and format single
 * values, while BuildDbf checks the field definitions, lays out the header and appends the
 * records. Both routes end in Cell, which brings a text to exactly the width of its field or
 * throws. That fixed width is what keeps the records in step with the record length stated in the
 * header.
 */
#include "tools/dbf/DbfWriter.h"

#include <cstdint>
#include <cstdio>

#include "i18n/text/Cp1251.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"

namespace {

// Lowest byte first: 97 in two bytes is stored as 0x61, 0x00. The bytes must already exist in out,
// as they are overwritten and not appended.
void PutLittleEndian(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The table keeps Windows-1251: a text is as wide as its bytes there.
std::string Cell(const TDbfFieldDef& field, const std::string& text) {
  const auto width = static_cast<std::size_t>(field.Width);
  const std::string bytes = Utf8ToCp1251(text).Bytes;
  // This test has to come before the padding: the sizes are unsigned, so width - bytes.size()
  // would wrap to a huge count for a text that is too wide.
  if (bytes.size() > width) throw TDbfWriteError("cell " + QuotedCell(text) + " is wider than field " + field.Name);
  const std::string pad(width - bytes.size(), ' ');
  return field.Type == 'C' ? bytes + pad : pad + bytes;
}

}  // namespace

std::string NumericCell(const TDbfFieldDef& field, const std::string& number) {
  double value = 0;
  if (!ReadPlainNumber(number, value)) throw TDbfWriteError(QuotedCell(number) + " is not a number (field " + field.Name + ")");
  // Whatever the notation, a value the field cannot hold exactly is refused, never rounded.
  if (DecimalPlaces(number) > static_cast<std::size_t>(field.Decimals))
    throw TDbfWriteError(QuotedCell(number) + " has more decimals than field " + field.Name + " holds");
  // The first snprintf only measures, so no buffer size is guessed. With 4 decimals, 2.5 becomes
  // "2.5000" and Cell adds four blanks in front for a width of 10; 123456.5 would need 11
  // characters and is refused there.
  const int size = std::snprintf(nullptr, 0, "%.*f", field.Decimals, value);
  std::string text(static_cast<std::size_t>(size), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*f", field.Decimals, value);
  return Cell(field, text);
}

// The text is cut before control characters are replaced, so their longer codes do not count
// towards the 40.
std::string QuotedCell(const std::string& text) {
  constexpr std::size_t Shown = 40;
  const std::string_view shown = Utf8Prefix(text, Shown);
  return "'" + VisibleControlChars(std::string(shown) + (shown.size() < text.size() ? "..." : "")) + "'";
}

std::string TextCell(const TDbfFieldDef& field, const std::string& text) {
  // Cells are padded with blanks, so "A" and "A " would end up as the same bytes; a text with a
  // blank is refused.
  if (text.empty() || text.find(' ') != std::string::npos)
    throw TDbfWriteError("'" + text + "' is no text of field " + field.Name + " (empty or with a blank)");
  return Cell(field, text);
}

std::string BuildDbf(const std::vector<TDbfFieldDef>& fields, const std::vector<TDbfRecord>& records) {
  if (fields.empty() || fields.size() > 255) throw TDbfWriteError("a table needs 1 to 255 fields");
  // Starts at 1 for the deletion mark that precedes the cells of each record.
  std::size_t recordLength = 1;
  for (const auto& f : fields) {
    if (f.Name.empty() || f.Name.size() > 10) throw TDbfWriteError("field name '" + f.Name + "' is not 1 to 10 characters");
    if (f.Width < 1 || f.Width > 254) throw TDbfWriteError("field " + f.Name + " has a width outside 1..254");
    recordLength += static_cast<std::size_t>(f.Width);
  }
  // 32 bytes of file header, 32 for each field and the terminator: two fields give 97. The limit
  // of 255 fields keeps this at 8193 or less, so the two bytes at offset 8 hold it.
  const std::size_t headerLength = 32 + 32 * fields.size() + 1;
  if (recordLength > 0xFFFF) throw TDbfWriteError("records are too long");

  // Filling with zeros first leaves the unset header bytes zero and ends each field name, which
  // has at most 10 of the 11 bytes before the type.
  std::string out(headerLength, '\0');
  out[0] = 0x03;
  out[1] = static_cast<char>(DbfHeaderDate.Year - 1900);
  out[2] = static_cast<char>(DbfHeaderDate.Month);
  out[3] = static_cast<char>(DbfHeaderDate.Day);
  PutLittleEndian(out, 4, static_cast<std::uint32_t>(records.size()), 4);
  PutLittleEndian(out, 8, static_cast<std::uint32_t>(headerLength), 2);
  PutLittleEndian(out, 10, static_cast<std::uint32_t>(recordLength), 2);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t at = 32 + 32 * i;
    out.replace(at, fields[i].Name.size(), fields[i].Name);
    out[at + 11] = fields[i].Type;
    out[at + 16] = static_cast<char>(fields[i].Width);
    out[at + 17] = static_cast<char>(fields[i].Decimals);
  }
  out[headerLength - 1] = 0x0D;

  for (const auto& record : records) {
    // A missing or extra cell would shift every record after this one, since readers find records
    // by length alone.
    if (record.Cells.size() != fields.size()) throw TDbfWriteError("a record does not have one cell per field");
    out += record.Deleted ? '*' : ' ';
    for (std::size_t i = 0; i < fields.size(); ++i) out += Cell(fields[i], record.Cells[i]);
  }
  out += '\x1A';
  return out;
}
