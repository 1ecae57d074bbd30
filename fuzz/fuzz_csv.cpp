// The CSV text of the tables as tables import reads it: the parser and the dBase writer throw
// nothing but their own error, and every cell they take stands in the file for exactly the value
// its text means, never for another one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "i18n/text/NumberText.h"
#include "tools/dbf/CsvTable.h"
#include "tools/dbf/DbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TCsvTable table;
  try {
    table = ParseCsvTable(text);
  } catch (const TDbfWriteError&) {
    return 0;
  }
  for (const auto& row : table.Rows)
    if (row.size() != table.Columns.size()) std::abort();
  // The first column as an integer column, as ZP and the tooth counts are.
  const std::vector<std::string> integers = table.Columns.empty() ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{table.Columns.front()};
  try {
    (void)DbfOfCsvTable(table, integers);
  } catch (const TDbfWriteError&) {
    return 0;
  }
  // Taken whole: each cell, written with its field's decimals, reads back as the value of its text.
  for (const auto& row : table.Rows)
    for (std::size_t i = 0; i < row.size(); ++i) {
      const TDbfFieldDef field{table.Columns[i], 'N', 10, i == 0 ? 0 : 4};
      double value = 0, written = 0;
      const std::string cell = NumericCell(field, row[i]);
      const auto first = cell.find_first_not_of(' ');
      if (!ReadPlainNumber(row[i], value) || first == std::string::npos ||
          !ReadPlainNumber(cell.substr(first), written) || written != value)
        std::abort();
    }
  return 0;
}
