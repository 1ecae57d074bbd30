/*
 * Writes a computed design space as JSON, CSV or a fixed-width text table. One list of columns per
 * belt family drives all three formats: ColumnsOf picks the list, and each column draws its own
 * number from a row or gives none, which becomes null in JSON, an empty field in CSV and a dash in
 * the table. The best drives are passed as indices into the space's rows, so both must come from
 * the same space. A row without belts carries its reason in all three formats.
 */
#include "tools/toothedbelt/ExploreFormats.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/ErrorMessage.h"
#include "i18n/text/Dictionary.h"
#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"
#include "tools/toothedbelt/CliText.h"

namespace {

// A column of a row: none where the drive has no such value (no pulleys past a violated range, no
// widths or centre distances without a belt). The ISO belts' section is the one text.
struct TColumn {
  const char* Name;
  const char* Unit;
  bool Whole;
  // Null for the section column, so each printer must test Section before calling it.
  std::optional<double> (*Value)(const TExploreRow&);
  bool Section = false;
};

using TValue = std::optional<double>;
// The order here is the order of output. IsoColumns picks entries 1 to 9 by index, which leaves
// out M and B0MIN, so a column inserted in the middle shifts what the ISO formats print.
const TColumn Columns[] = {
    {"M", "мм", false, [](const TExploreRow& r) -> TValue { return r.M; }},
    {"Z1", "зуб", true, [](const TExploreRow& r) -> TValue { return r.Z1; }},
    {"Z2", "зуб", true, [](const TExploreRow& r) -> TValue { return r.Calculated ? TValue(r.Z2) : std::nullopt; }},
    {"D1", "мм", false, [](const TExploreRow& r) -> TValue { return r.Calculated ? TValue(r.D1) : std::nullopt; }},
    {"D2", "мм", false, [](const TExploreRow& r) -> TValue { return r.Calculated ? TValue(r.D2) : std::nullopt; }},
    {"V", "м/с", false, [](const TExploreRow& r) -> TValue { return r.Calculated ? TValue(r.V) : std::nullopt; }},
    {"BELTS", "", true, [](const TExploreRow& r) -> TValue { return r.Belts; }},
    {"BMIN", "мм", false, [](const TExploreRow& r) -> TValue { return r.Belts ? TValue(r.BMin) : std::nullopt; }},
    {"AMIN", "мм", false, [](const TExploreRow& r) -> TValue { return r.Belts ? TValue(r.AMin) : std::nullopt; }},
    {"AMAX", "мм", false, [](const TExploreRow& r) -> TValue { return r.Belts ? TValue(r.AMax) : std::nullopt; }},
    {"B0MIN", "мм", false, [](const TExploreRow& r) -> TValue { return r.Belts ? TValue(r.B0Min) : std::nullopt; }},
};
// The ISO belts: the section in place of the module; no pulley width is rated.
const TColumn IsoColumns[] = {
    {"SECTION", "", false, nullptr, true}, Columns[1], Columns[2], Columns[3], Columns[4], Columns[5], Columns[6],
    Columns[7],  Columns[8], Columns[9],
};

// The span points at the static arrays, so it stays valid after the return.
std::span<const TColumn> ColumnsOf(const TExploreSpace& space) {
  if (space.Family == TTableFamily::Iso) return IsoColumns;
  return Columns;
}

// Rounded values as calc writes them in JSON and CSV.
std::string Text(const TColumn& c, double x) { return c.Whole ? std::to_string(static_cast<int>(x)) : FormatGeneral(x); }

void PrintJsonRow(std::span<const TColumn> columns, const TExploreRow& row, std::ostream& out) {
  // The first column takes the opening brace as its separator and the later ones a comma, so no
  // comma dangles.
  const char* separator = "{";
  for (const auto& c : columns) {
    out << separator << '"' << c.Name << "\":";
    separator = ",";
    if (c.Section) {
      out << JsonString(row.Section);
      continue;
    }
    const TValue v = c.Value(row);
    out << (v ? Text(c, *v) : "null");
  }
  if (row.Belts == 0) out << ",\"REASON\":" << JsonString(row.Reason);
  out << '}';
}

// Quotes inside the text are doubled and the whole is quoted, so commas and line breaks of a
// message stay within one field: a"b becomes "a""b".
std::string CsvField(const std::string& utf8) {
  std::string text = "\"";
  for (const char ch : utf8) text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return text + "\"";
}

// The reason on one line of the table: the message's line breaks become blanks.
std::string OneLine(const std::string& text) { return ReplaceAll(text, LineBreak, " "); }

// Headings and cells share this width; a different width in one of them would break the columns.
constexpr std::size_t TableWidth = 9;

void PrintTableRow(std::span<const TColumn> columns, const TExploreRow& row, std::ostream& out) {
  for (const auto& c : columns) {
    if (c.Section) {
      out << PadUtf8(row.Section, TableWidth);
      continue;
    }
    const TValue v = c.Value(row);
    if (!v) out << PadUtf8("-", TableWidth);
    else if (c.Whole || &c == &Columns[0]) out << PadUtf8(Text(c, *v), TableWidth);
    else out << FormatFixed(static_cast<int>(TableWidth), 3, *v);
  }
  if (row.Belts == 0) out << "  " << OneLine(row.Reason);
  out << '\n';
}

}  // namespace

void PrintExploreJson(const TExploreSpace& space, const std::vector<std::size_t>& best, std::ostream& out) {
  const auto columns = ColumnsOf(space);
  out << "{\"space\":[";
  for (std::size_t i = 0; i < space.Rows.size(); ++i) {
    if (i) out << ',';
    PrintJsonRow(columns, space.Rows[i], out);
  }
  out << "],\"best\":[";
  for (std::size_t i = 0; i < best.size(); ++i) {
    if (i) out << ',';
    // The best rows are repeated in full, ranked by their place in the array.
    PrintJsonRow(columns, space.Rows[best[i]], out);
  }
  out << "]}\n";
}

void PrintExploreCsv(const TExploreSpace& space, const std::vector<std::size_t>& best, std::ostream& out) {
  const auto columns = ColumnsOf(space);
  for (const auto& c : columns) out << c.Name << ',';
  out << "BEST,REASON\n";
  for (std::size_t i = 0; i < space.Rows.size(); ++i) {
    const TExploreRow& row = space.Rows[i];
    for (const auto& c : columns) {
      if (c.Section) {
        out << CsvField(row.Section) << ',';
        continue;
      }
      const TValue v = c.Value(row);
      out << (v ? Text(c, *v) : "") << ',';
    }
    // With best = {4, 2}, row 4 gets 1, row 2 gets 2 and the other rows an empty field.
    const auto rank = std::find(best.begin(), best.end(), i);
    if (rank != best.end()) out << (rank - best.begin() + 1);
    out << ',' << (row.Belts == 0 ? CsvField(row.Reason) : "") << '\n';
  }
}

void PrintExploreTable(const TCliOptions& o, const TarModule& modules, const TExploreSpace& space,
                       const std::vector<std::size_t>& best, std::ostream& out) {
  const auto u = ToolText;
  const auto columns = ColumnsOf(space);
  const bool iso = space.Family == TTableFamily::Iso;
  if (iso) {
    std::string sections;
    for (const auto& s : space.Sections) sections += (sections.empty() ? "" : ", ") + s;
    out << Translate("Мощность %1 кВт, частота вращения малого шкива %2 об/мин, передаточное число %3, "
                                  "коэффициент нагрузки Ka %4",
                                  {FormatGeneral(o.Power), FormatGeneral(o.Speed), FormatGeneral(o.Ratio),
                                   FormatGeneral(o.Kd)})
        << '\n'
        << u("Сечения ремней ISO 5296 при этой частоте:") << ' ' << sections << '\n';
  } else {
    PrintInputsHeading(o, modules, out);
  }
  // Two lines, names and units; PadUtf8 counts places, so Cyrillic units line up under Latin
  // names. REASON is headed only over the whole space: the best rows all have belts and print no
  // reason.
  const auto heading = [&](bool reasons) {
    for (const auto& c : columns) out << PadUtf8(c.Name, TableWidth);
    out << (reasons ? "  REASON\n" : "\n");
    for (const auto& c : columns) out << PadUtf8(u(c.Unit), TableWidth);
    out << '\n';
  };
  out << u(iso ? "Сечения и числа зубьев малого шкива от наименьшего до наибольшего:"
               : "Модули и числа зубьев малого шкива от Z1MIN до наибольшего:")
      << '\n';
  heading(true);
  for (const auto& row : space.Rows) PrintTableRow(columns, row, out);
  if (best.empty()) {
    out << u("Допустимых ремней нет.") << '\n';
    return;
  }
  out << u("Наиболее компактные передачи (наименьший D2, при равном D2 наименьшая ширина ремня BMIN):") << '\n';
  heading(false);
  for (const std::size_t i : best) PrintTableRow(columns, space.Rows[i], out);
}
