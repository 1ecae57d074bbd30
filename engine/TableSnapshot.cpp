/*
 * Loads database tables into memory and turns what is wrong with them into fault records instead
 * of stopping at the first error. TTableSnapshot::Read calls TTableCopy::Read for each requested
 * table, which stores a column only if all its cells passed and otherwise leaves faults that name
 * the file, row and column. The look-ups come later through two kinds of accessor: Column and
 * Texts throw TDbfError, while SoundColumn and SoundTexts return null. Both kinds consult FaultOf
 * first, so a recorded fault wins over any stored data.
 */
#include "engine/TableSnapshot.h"

#include <optional>
#include <stdexcept>

#include "engine/Dbf.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/TextUtils.h"

namespace {

// The reader names the file before what is wrong; the fault names it itself.
std::string WithoutPath(const std::string& text, const std::string& path) {
  // The prefix is escaped like the message it is compared with, since a raw path holding control
  // characters would not match. Text without the prefix comes back unchanged.
  const std::string prefix = VisibleControlChars(path + ": ");
  return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

constexpr char BlankCell[] = "the cell is blank: a look-up would read it as 0";

std::string NotFound(std::string_view column) { return "field " + std::string(column) + " not found"; }

}  // namespace

std::string TTableFault::Message(const std::string& folder) const {
  std::string text = folder + File;
  if (Row != 0) text += Translate(", строка %1", {std::to_string(Row)});
  if (!Column.empty()) text += Translate(", столбец %1", {Column});
  return text + ": " + What;
}

TTableCopy::TTableCopy(std::string folder, std::string file, std::size_t rows)
    : FExists(true), FFolder(std::move(folder)), FFile(std::move(file)), FRows(rows) {}

TTableCopy TTableCopy::Read(const std::string& folder, const TTableSchema& schema) {
  const std::string path = folder + schema.File;
  // The default copy has Exists() false and no fault, unlike a file that exists but fails to open.
  if (!FileExists(path)) return {};
  TDbf dbf;
  dbf.SetTableName(path);
  try {
    dbf.Open();
  } catch (const TDbfError& e) {
    // The empty column name makes this one fault apply to every column of the table.
    TTableCopy copy(folder, schema.File, 0);
    copy.AddFault({schema.File, 0, {}, WithoutPath(e.what(), path)});
    return copy;
  }
  TTableCopy copy(folder, schema.File, dbf.RecordCount());
  // Every look-up needs a row: an empty table would pass for limits of 0 or an empty result.
  if (copy.FRows == 0) copy.AddFault({schema.File, 0, {}, "the table holds no rows"});
  for (const TTableColumn& column : schema.Columns) {
    std::optional<TDbfField> field;
    try {
      field.emplace(dbf.FieldByName(column.Name));
    } catch (const TDbfError&) {
      copy.AddFault({schema.File, 0, column.Name, NotFound(column.Name)});
      continue;
    }
    std::vector<double> values(copy.FRows);
    std::vector<std::string> texts(column.Text ? copy.FRows : 0);
    // One bad cell drops the whole column, but the loop goes on so that each bad cell gets its own
    // fault.
    bool sound = true;
    std::size_t row = 0;
    for (dbf.First(); !dbf.Eof(); dbf.Next(), ++row) {
      try {
        if (field->IsBlank()) {
          copy.AddFault({schema.File, row + 1, column.Name, BlankCell});
          sound = false;
          // Still runs dbf.Next() and ++row, so row stays in step with the record.
          continue;
        }
        if (column.Text) {
          texts[row] = field->AsText();
          // TextKey reads only the first MaxTextBytes bytes, so longer texts could share a key.
          if (texts[row].empty() || texts[row].size() > MaxTextBytes) {
            copy.AddFault({schema.File, row + 1, column.Name,
                           Translate("текст '%1' пуст или длиннее %2 знаков", {texts[row], std::to_string(MaxTextBytes)})});
            sound = false;
          }
          values[row] = TextKey(texts[row]);
        } else {
          values[row] = field->AsFloat();
          // Called only for its exception; the stored value stays the unrounded one from AsFloat.
          if (column.Integer) field->AsInteger();   // the reader's range check of an integer
        }
      } catch (const TDbfError& e) {
        copy.AddFault({schema.File, row + 1, column.Name, WithoutPath(e.what(), path)});
        sound = false;
      }
    }
    if (sound) copy.AddColumn(column.Name, std::move(values), std::move(texts));
  }
  return copy;
}

void TTableCopy::AddColumn(std::string name, std::vector<double> values, std::vector<std::string> texts) {
  FColumns.push_back({std::move(name), std::move(values), std::move(texts)});
}

// Short texts are padded with zero bytes on the right, so keys sort as the texts do byte by byte:
// "A" gives 65 * 256^5 = 71468255805440. Six bytes stay below 2^48, within the 53 bits a double
// holds exactly. The unsigned cast keeps bytes above 127 from counting as negative.
double TextKey(std::string_view text) {
  double key = 0;
  for (std::size_t i = 0; i < MaxTextBytes; ++i) key = key * 256 + (i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
  return key;
}

void TTableCopy::AddFault(TTableFault fault) { FFaults.push_back(std::move(fault)); }

// Returns the earliest matching fault; the pointer is into FFaults.
const TTableFault* TTableCopy::FaultOf(std::string_view column) const {
  for (const TTableFault& fault : FFaults)
    if (fault.Column.empty() || SameTextAscii(fault.Column, column)) return &fault;
  return nullptr;
}

const std::vector<double>* TTableCopy::SoundColumn(std::string_view name) const {
  if (FaultOf(name)) return nullptr;
  for (const TColumn& column : FColumns)
    if (SameTextAscii(column.Name, name)) return &column.Values;
  return nullptr;
}

const std::vector<std::string>* TTableCopy::SoundTexts(std::string_view name) const {
  if (FaultOf(name)) return nullptr;
  // A numeric column has an empty Texts, so the size test rejects it; with no rows both sizes
  // would be 0, hence the second test.
  for (const TColumn& column : FColumns)
    if (SameTextAscii(column.Name, name) && column.Texts.size() == FRows && FRows > 0) return &column.Texts;
  return nullptr;
}

const std::vector<std::string>& TTableCopy::Texts(std::string_view name) const {
  Column(name);   // throws for a fault or a missing column
  if (const auto* texts = SoundTexts(name)) return *texts;
  throw TDbfError(VisibleControlChars(Path() + ": field " + std::string(name) + " is not a text"));
}

const std::vector<double>& TTableCopy::Column(std::string_view name) const {
  if (const TTableFault* fault = FaultOf(name)) throw TDbfError(VisibleControlChars(fault->Message(FFolder)));
  if (const auto* values = SoundColumn(name)) return *values;
  throw TDbfError(VisibleControlChars(Path() + ": " + NotFound(name)));
}

std::shared_ptr<const TTableSnapshot> TTableSnapshot::Read(const std::string& folder, TTables tables) {
  auto snapshot = std::make_shared<TTableSnapshot>(folder);
  for (const TStandardTable table : tables) {
    const auto at = static_cast<std::size_t>(table);
    snapshot->FTables[at] = TTableCopy::Read(folder, SchemaOf(table));
    // Set even when the file does not exist: Holds tells that the table was asked for, Exists
    // whether it was there.
    snapshot->FHeld[at] = true;
  }
  return snapshot;
}

const TTableCopy& TTableSnapshot::operator[](TStandardTable table) const {
  if (!Holds(table)) throw std::logic_error(std::string(SchemaOf(table).File) + " is not in the snapshot");
  return FTables[static_cast<std::size_t>(table)];
}
