// Turns a CSV table (first line the field names) into a dBase III file of numeric fields.
// Usage: dbfbuild IN.csv OUT.dbf [INTEGER_COLUMN...]; float columns get 4 decimals, integer ones 0.
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/dbf/CsvTable.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: dbfbuild IN.csv OUT.dbf [INTEGER_COLUMN...]\n";
    return 2;
  }
  const std::vector<std::string> integerColumns(argv + 3, argv + argc);
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw TDbfWriteError("cannot open");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string bytes = DbfOfCsvTable(ParseCsvTable(text), integerColumns);
    std::ofstream out(argv[2], std::ios::binary);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
      throw TDbfWriteError(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
