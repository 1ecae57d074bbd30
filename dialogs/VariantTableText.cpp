#include "dialogs/VariantTableText.h"

#include <variant>

#include "i18n/text/NumberText.h"

namespace {

// The sixteen values of a variant, in the table's field order, titled as in the report.
constexpr struct {
  const char* Field;
  const char* Title;
} kColumns[] = {
    {"MARK&NTD", "Обозначение ремня"},
    {"ZP", "Число зубьев ремня zp"},
    {"Z0", "Число зубьев малого шкива в зацеплении с ремнем z0"},
    {"A", "Межосевое расстояние a, мм"},
    {"L", "Расчетная длина ремня Lp, мм"},
    {"B", "Ширина ремня b, мм"},
    {"ALFA", "Угол обхвата ремнем малого шкива, град"},
    {"V", "Скорость ремня v, м/с"},
    {"F0", "Предварительное натяжение ремня F0, Н"},
    {"FT", "Окружная сила Ft, Н"},
    {"FN", "Нагрузка на валы и опоры Fn, Н"},
    {"B0", "Ширина шкива B, мм"},
    {"DA1", "Диаметр вершин зубьев ведущего шкива da1, мм"},
    {"DA2", "Диаметр вершин зубьев ведомого шкива da2, мм"},
    {"DF1", "Диаметр впадин ведущего шкива df1, мм"},
    {"DF2", "Диаметр впадин ведомого шкива df2, мм"},
};

constexpr char kSeparator = '\t';
constexpr char kLineEnd[] = "\r\n";

std::string CellText(const ui::TRxMemoryData::TValue& value, char decimalSeparator) {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) return FormatGeneral(*d, decimalSeparator);
  return {};
}

}  // namespace

std::string VariantTableText(const ui::TRxMemoryData& table, char decimalSeparator) {
  std::string text;
  for (const auto& c : kColumns) {
    if (&c != kColumns) text += kSeparator;
    text += c.Title;
  }
  text += kLineEnd;
  for (int row = 0; row < table.RecordCount(); ++row) {
    for (const auto& c : kColumns) {
      if (&c != kColumns) text += kSeparator;
      text += CellText(table.Value(row, table.FieldByName(c.Field).Index()), decimalSeparator);
    }
    text += kLineEnd;
  }
  return text;
}
