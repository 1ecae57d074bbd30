/*
 * Converts tables between CSV text and a dBase file image, both held as strings in memory.
 * ParseCsvTable cuts the text into a header and rows of equal length, CsvText joins such a table
 * back into text, and DbfOfCsvTable derives one field from each column and hands the formatted
 * cells to BuildDbf. Cells stay plain text until DbfOfCsvTable, so a cell that is no number is
 * found there and not while parsing. Faults are thrown as TDbfWriteError with the place in the
 * text.
 */
#include "tools/dbf/CsvTable.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace {

// A spreadsheet set to a decimal comma saves its CSV with ';' between the values.
constexpr char SemicolonHint[] = " (the values are separated by ';': save the text with commas between the values)";

// Cuts at every comma and knows no quoting, so a cell cannot contain a comma. The '\r' that
// std::getline leaves from a CRLF ending goes first, or it would stick to the last cell.
std::vector<std::string> SplitCsvLine(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  // std::getline yields nothing after a final comma, so the empty last cell is added by hand:
  // "1,2," gives "1", "2" and "", three cells.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

}  // namespace

TCsvTable ParseCsvTable(const std::string& text) {
  // A spreadsheet's "CSV UTF-8" starts with the byte-order mark; the names and numbers are ASCII.
  constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
  const std::string_view body = std::string_view(text).starts_with(Utf8Mark) ? std::string_view(text).substr(3) : text;
  if (body.starts_with("\xFF\xFE") || body.starts_with("\xFE\xFF"))
    throw TDbfWriteError("the file starts with the byte-order mark of UTF-16 (a spreadsheet's \"Unicode text\"): "
                         "save it as CSV with commas");
  std::istringstream in{std::string(body)};
  std::string line;
  if (!std::getline(in, line)) throw TDbfWriteError("no header line");
  if (line.find(';') != std::string::npos) throw TDbfWriteError("the header line" + std::string(SemicolonHint));
  TCsvTable table{SplitCsvLine(line), {}};
  for (std::size_t lineNo = 2; std::getline(in, line); ++lineNo) {
    if (line.empty() || line == "\r") continue;
    auto cells = SplitCsvLine(line);
    if (cells.size() != table.Columns.size()) {
      // With two columns, the line "2,5,7" splits into three cells, which suggests a decimal
      // comma; a line with too few cells gets no such hint.
      std::string hint;
      if (line.find(';') != std::string::npos) hint = SemicolonHint;
      else if (cells.size() > table.Columns.size())
        hint = " (a decimal comma? the numbers need a point: 2.5, not 2,5)";
      throw TDbfWriteError("line " + std::to_string(lineNo) + " does not have one value per column" + hint);
    }
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

std::string CsvText(const TCsvTable& table) {
  std::string text;
  const auto line = [&text](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + cells[i];
    text += '\n';
  };
  line(table.Columns);
  for (const auto& row : table.Rows) line(row);
  return text;
}

std::string DbfOfCsvTable(const TCsvTable& table, const std::vector<std::string>& integerColumns,
                          const std::vector<std::string>& textColumns) {
  const auto among = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  std::vector<TDbfFieldDef> fields;
  for (const auto& name : table.Columns) {
    // A name in both lists becomes a character field, because textColumns is asked first.
    if (among(textColumns, name)) fields.push_back({name, 'C', TextCellWidth, 0});
    else fields.push_back({name, 'N', 10, among(integerColumns, name) ? 0 : 4});
  }
  std::vector<TDbfRecord> records;
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const auto& row = table.Rows[r];
    TDbfRecord record;
    // The index i serves both row and fields, so a row must not be longer than the header;
    // ParseCsvTable guarantees this.
    for (std::size_t i = 0; i < row.size(); ++i) {
      try {
        record.Cells.push_back(fields[i].Type == 'C' ? TextCell(fields[i], row[i]) : NumericCell(fields[i], row[i]));
      } catch (const TDbfWriteError& e) {
        // In a table of one column, "1;2" passes the cell count as a single cell, so the wrong
        // separator shows only here.
        const bool semicolon = row[i].find(';') != std::string::npos;
        throw TDbfWriteError("row " + std::to_string(r + 1) + ", column " + fields[i].Name + ": " + e.what() +
                             (semicolon ? SemicolonHint : ""));
      }
    }
    records.push_back(std::move(record));
  }
  return BuildDbf(fields, records);
}
