// Turns a CSV table (first line the field names) into a dBase III file of numeric fields.
// Usage: dbfbuild IN.csv OUT.dbf [INTEGER_COLUMN...] [--text TEXT_COLUMN...]; float columns get 4
// decimals, integer ones 0, text columns are character fields.
#include <fstream>
#include <iostream>
#include <algorithm>
#include <iterator>

#include "tools/dbf/CsvTable.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: dbfbuild IN.csv OUT.dbf [INTEGER_COLUMN...] [--text TEXT_COLUMN...]\n";
    return 2;
  }
  const std::vector<std::string> columns(argv + 3, argv + argc);
  const auto text = std::find(columns.begin(), columns.end(), "--text");
  const std::vector<std::string> integerColumns(columns.begin(), text);
  const std::vector<std::string> textColumns(text == columns.end() ? text : text + 1, columns.end());
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw TDbfWriteError("cannot open");
    const std::string csv{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string bytes = DbfOfCsvTable(ParseCsvTable(csv), integerColumns, textColumns);
    std::ofstream out(argv[2], std::ios::binary);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
      throw TDbfWriteError(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
