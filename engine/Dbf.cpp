/*
 * Serves the rows of a dBase table from a copy of the whole file kept in memory. Open reads the
 * bytes, Parse checks them and turns them into field descriptions and a list of row offsets, and
 * the cursor methods move an index over that list. A cell is cut from the bytes only when a field
 * object asks for it, then converted to a number or a text. SetTableName comes first, then Open;
 * cursor moves and cell reads throw while the table is closed.
 */
#include "engine/Dbf.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "i18n/text/Cp1251.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"

namespace {

constexpr std::size_t HeaderSize = 32, DescriptorSize = 32, NameSize = 11;

// Goes from the highest byte down, so the bytes 41 01 (hex) give 0x0141 = 321. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended. The caller must have checked
// that count bytes exist at that place.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

bool KnownType(char type) { return type == 'N' || type == 'F' || type == 'C' || type == 'D' || type == 'L'; }

}  // namespace

// Closes first, so that rows of the former file are not served under the new name.
void TDbf::SetTableName(const std::string& path) {
  Close();
  FPath = path;
}

// The file's own bytes (names, cells) may hold control characters: they are shown as codes.
void TDbf::Fail(const std::string& what) const { throw TDbfError(VisibleControlChars(FPath + ": " + what)); }

void TDbf::Open() {
  Close();
  // Fail does not return, so neither failing case runs on into the next one.
  switch (ReadWholeFile(FPath, FBytes)) {
    case TWholeFileRead::Done: break;
    case TWholeFileRead::TooLarge: Fail("the file is larger than " + std::to_string(MaxWholeFileSize >> 20) + " MB");
    default: Fail("cannot open the file");
  }
  // Parse appends to FFields and FRows as it goes; on a fault Close drops what was gathered so
  // far, and the caller gets the original error.
  try {
    Parse();
  } catch (...) {
    Close();
    throw;
  }
  // Must precede First, which refuses a table that is not active.
  FActive = true;
  First();
}

// The path stays, so that Open can read the same file again.
void TDbf::Close() {
  FActive = false;
  FBytes.clear();
  FFields.clear();
  FRows.clear();
  FCurrent = 0;
  FEof = true;
}

void TDbf::Parse() {
  // Must come before the reads below, which take bytes 4 to 11 unchecked.
  if (FBytes.size() < HeaderSize) Fail("the file is shorter than a dBase header");
  const std::uint32_t recordCount = LittleEndian(FBytes, 4, 4);
  const std::size_t headerLength = LittleEndian(FBytes, 8, 2);
  const std::size_t recordLength = LittleEndian(FBytes, 10, 2);
  // The smallest header is the fixed part and the terminator, 33 bytes.
  if (headerLength < HeaderSize + 1) Fail("header length " + std::to_string(headerLength) + " is too small");
  if (headerLength > FBytes.size()) Fail("header length " + std::to_string(headerLength) + " is beyond the file");
  if (recordLength == 0) Fail("record length is 0");
  if (recordCount & 0x80000000u) Fail("record count " + std::to_string(recordCount) + " is not valid");

  // The descriptors end at a 0x0D on a descriptor boundary; the header length says where the
  // records start, and may leave room behind the terminator (dBase IV, FoxPro pad it there).
  std::size_t terminator = HeaderSize;
  while (terminator < FBytes.size() && FBytes[terminator] != '\x0D') terminator += DescriptorSize;
  if (terminator >= FBytes.size()) Fail("the field descriptors have no 0x0D terminator");
  const std::size_t descriptors = (terminator - HeaderSize) / DescriptorSize;
  // With three fields the terminator is at byte 32 + 3 * 32 = 128, so the header length must be at
  // least 129.
  if (headerLength < terminator + 1)
    Fail("header length " + std::to_string(headerLength) + " is shorter than the " + std::to_string(descriptors) +
         " field descriptors and their terminator (" + std::to_string(terminator + 1) + ")");
  std::size_t fieldEnd = 1;   // behind the deletion flag
  for (std::size_t at = HeaderSize; at < terminator; at += DescriptorSize) {
    const std::string rawName = FBytes.substr(at, NameSize);
    const auto zero = rawName.find('\0');
    if (zero == std::string::npos) Fail("field name at byte " + std::to_string(at) + " has no terminating zero");
    // The offset is the sum of the widths before it, not read from the descriptor. The width is
    // one byte, hence the cast: 200 must not turn negative.
    TFieldInfo field{rawName.substr(0, zero), FBytes[at + 11], fieldEnd,
                     static_cast<unsigned char>(FBytes[at + 16])};
    if (field.Name.empty()) Fail("a field has no name");
    if (!KnownType(field.Type)) Fail("field " + field.Name + " has the unknown type '" + std::string(1, field.Type) + "'");
    if (field.Width == 0) Fail("field " + field.Name + " has width 0");
    // FieldByName ignores letter case and takes the first match, so a second field of that name
    // could not be reached.
    for (const TFieldInfo& earlier : FFields)
      if (SameTextAscii(earlier.Name, field.Name)) Fail("field " + field.Name + " is defined twice");
    fieldEnd += field.Width;
    // Fields may end before the record does; only running past it is a fault. CellText relies on
    // this to stay within the row.
    if (fieldEnd > recordLength) Fail("field " + field.Name + " runs past the end of the record");
    FFields.push_back(std::move(field));
  }
  if (FFields.empty()) Fail("the table has no fields");

  // Computed in 64 bits, as count times length can exceed 32. Once it fits in the file, the row
  // offsets below need no check of their own.
  const std::uint64_t dataEnd = headerLength + static_cast<std::uint64_t>(recordCount) * recordLength;
  if (dataEnd > FBytes.size())
    Fail("record count " + std::to_string(recordCount) + " does not fit in the file");
  // Behind the records only the end mark (0x1A) may follow: whole records there are rows that a
  // header counting too few would hide.
  std::size_t end = FBytes.size();
  while (end > dataEnd && FBytes[end - 1] == '\x1A') --end;
  // Integer division lets a tail shorter than one record pass: with records of 20 bytes, 15 bytes
  // left give 0, while 45 give 2 and a fault.
  if (const std::uint64_t more = (end - dataEnd) / recordLength; more > 0)
    Fail("record count " + std::to_string(recordCount) + " is smaller than the number of records in the file (" +
         std::to_string(recordCount + more) + ")");
  for (std::uint32_t i = 0; i < recordCount; ++i) {
    const std::size_t offset = headerLength + i * recordLength;
    // A record's first byte is its deletion flag, '*' for deleted. RecordCount therefore counts
    // visible rows, not those of the header.
    if (FBytes[offset] != '*') FRows.push_back(offset);
  }
}

void TDbf::CheckActive() const {
  if (!FActive) Fail("the table is not open");
}

void TDbf::First() {
  CheckActive();
  FCurrent = 0;
  FEof = FRows.empty();
}

void TDbf::Last() {
  CheckActive();
  FCurrent = FRows.empty() ? 0 : FRows.size() - 1;
  FEof = FRows.empty();
}

void TDbf::Next() {
  CheckActive();
  // Written as a sum because size() - 1 would wrap around on an empty table.
  if (FCurrent + 1 < FRows.size()) {
    ++FCurrent;
  } else {
    FEof = true;
  }
}

// Also takes back the end flag set by Next. On the first row the cursor stays, with no sign to the
// caller.
void TDbf::Prior() {
  CheckActive();
  if (FCurrent > 0) --FCurrent;
  FEof = FRows.empty();
}

// A closed table counts as ended, so a loop until Eof does not start on it.
bool TDbf::Eof() const { return !FActive || FEof; }

// The result holds a reference to the table and a field index, not a value: it reads whichever row
// is current when asked. Look it up anew after each Open.
TDbfField TDbf::FieldByName(const std::string& name) const {
  CheckActive();
  for (std::size_t i = 0; i < FFields.size(); ++i)
    if (SameTextAscii(FFields[i].Name, name)) return TDbfField(*this, i);
  Fail("field " + name + " not found");
}

std::string TDbf::CellText(std::size_t field) const {
  CheckActive();
  // No row gives an empty text, which IsBlank takes for blank and AsFloat for 0.
  if (FRows.empty()) return {};
  const auto& info = FFields[field];
  return FBytes.substr(FRows[FCurrent] + info.Offset, info.Width);
}

double TDbfField::AsFloat() const {
  const auto& info = FTable.FFields[FField];
  if (info.Type != 'N' && info.Type != 'F') FTable.Fail("field " + info.Name + " is not numeric");
  const std::string cell = FTable.CellText(FField);
  const auto first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  const auto last = cell.find_last_not_of(' ');
  double value = 0;
  // Blanks are cut at both ends only; the message quotes the cell uncut.
  if (!ReadPlainNumber(std::string_view(cell).substr(first, last - first + 1), value))
    FTable.Fail("field " + info.Name + " holds '" + cell + "', which is not a number");
  return value;
}

// Tells an empty cell from a stored 0, which AsFloat cannot.
bool TDbfField::IsBlank() const { return FTable.CellText(FField).find_first_not_of(' ') == std::string::npos; }

std::int32_t TDbfField::AsInteger() const {
  const double value = std::nearbyint(AsFloat());
  // The range is judged after rounding, so 2147483647.4 still passes. The negated form also
  // refuses NaN, whose conversion to an integer is undefined.
  if (!(value >= -2147483648.0 && value <= 2147483647.0))
    FTable.Fail("field " + FTable.FFields[FField].Name + " holds a value beyond the integer range");
  return static_cast<std::int32_t>(value);
}

std::string TDbfField::AsText() const {
  const auto& info = FTable.FFields[FField];
  if (info.Type != 'C') FTable.Fail("field " + info.Name + " is not a text");
  std::string cell = FTable.CellText(FField);
  // For a cell of blanks the search gives npos, and npos + 1 is 0, so the whole text is erased.
  // Leading blanks stay.
  cell.erase(cell.find_last_not_of(' ') + 1);
  return Cp1251ToUtf8(cell);
}
