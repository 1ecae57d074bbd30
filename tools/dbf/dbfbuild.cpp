// Turns a CSV table (first line the field names) into a dBase III file of numeric fields.
// Usage: dbfbuild IN.csv OUT.dbf [INTEGER_COLUMN...]; float columns get 4 decimals, integer ones 0.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/dbf/DbfWriter.h"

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

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: dbfbuild IN.csv OUT.dbf [INTEGER_COLUMN...]\n";
    return 2;
  }
  const std::vector<std::string> integerColumns(argv + 3, argv + argc);
  try {
    std::ifstream in(argv[1]);
    if (!in) throw TDbfWriteError("cannot open");
    std::string line;
    if (!std::getline(in, line)) throw TDbfWriteError("no header line");
    std::vector<TDbfFieldDef> fields;
    for (const auto& name : SplitCsvLine(line)) {
      const bool integer = std::find(integerColumns.begin(), integerColumns.end(), name) != integerColumns.end();
      fields.push_back({name, 'N', 10, integer ? 0 : 4});
    }
    std::vector<TDbfRecord> records;
    for (int lineNo = 2; std::getline(in, line); ++lineNo) {
      if (line.empty() || line == "\r") continue;
      const auto cells = SplitCsvLine(line);
      if (cells.size() != fields.size())
        throw TDbfWriteError("line " + std::to_string(lineNo) + " does not have one value per column");
      TDbfRecord record;
      for (std::size_t i = 0; i < cells.size(); ++i) record.Cells.push_back(NumericCell(fields[i], cells[i]));
      records.push_back(std::move(record));
    }
    const std::string bytes = BuildDbf(fields, records);
    std::ofstream out(argv[2], std::ios::binary);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
      throw TDbfWriteError(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
