/*
 * Turns the variant table into tab-separated text. After the designation, the header and each row
 * walk the same VariantFields list, so titles and values line up. Cells are found by field name,
 * so the order of the table's own columns does not matter.
 */
#include "dialogs/VariantTableText.h"

#include <variant>

#include "engine/VariantFields.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"

namespace {

constexpr char DesignationField[] = "MARK&NTD", DesignationTitle[] = "Обозначение ремня";

constexpr char Separator = '\t';
constexpr char LineEnd[] = "\r\n";

// A value holding none of these three types gives an empty cell; its separator is still written,
// so later columns keep their place.
std::string CellText(const ui::TRxMemoryData::TValue& value, char decimalSeparator) {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) return FormatGeneral(*d, decimalSeparator);
  return {};
}

}  // namespace

std::string VariantTableText(const ui::TRxMemoryData& table, char decimalSeparator) {
  // The designation, then the values of a variant in the table's field order, titled as in
  // the report.
  std::string text = Translate(DesignationTitle);
  for (const TVariantField& f : VariantFields) text += Separator + Translate(f.Title);
  text += LineEnd;
  for (int row = 0; row < table.RecordCount(); ++row) {
    text += CellText(table.Value(row, table.FieldByName(DesignationField).Index()), decimalSeparator);
    for (const TVariantField& f : VariantFields)
      text += Separator + CellText(table.Value(row, table.FieldByName(f.Name).Index()), decimalSeparator);
    text += LineEnd;
  }
  return text;
}
