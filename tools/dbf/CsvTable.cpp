#include "tools/dbf/CsvTable.h"

#include <algorithm>
#include <sstream>

namespace {

std::vector<std::string> SplitCsvLine(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

}  // namespace

TCsvTable ParseCsvTable(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) throw TDbfWriteError("no header line");
  TCsvTable table{SplitCsvLine(line), {}};
  for (std::size_t lineNo = 2; std::getline(in, line); ++lineNo) {
    if (line.empty() || line == "\r") continue;
    auto cells = SplitCsvLine(line);
    if (cells.size() != table.Columns.size())
      throw TDbfWriteError("line " + std::to_string(lineNo) + " does not have one value per column");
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
    if (among(textColumns, name)) fields.push_back({name, 'C', TextCellWidth, 0});
    else fields.push_back({name, 'N', 10, among(integerColumns, name) ? 0 : 4});
  }
  std::vector<TDbfRecord> records;
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const auto& row = table.Rows[r];
    TDbfRecord record;
    for (std::size_t i = 0; i < row.size(); ++i) {
      try {
        record.Cells.push_back(fields[i].Type == 'C' ? TextCell(fields[i], row[i]) : NumericCell(fields[i], row[i]));
      } catch (const TDbfWriteError& e) {
        throw TDbfWriteError("row " + std::to_string(r + 1) + ", column " + fields[i].Name + ": " + e.what());
      }
    }
    records.push_back(std::move(record));
  }
  return BuildDbf(fields, records);
}
