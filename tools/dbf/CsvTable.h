#pragma once
// The standard tables as text (data/*.csv): a line of column names, then one line of numbers per row,
// a point as the decimal separator. Turned into dBase files of numeric fields by the one writer.
#include <string>
#include <vector>

#include "tools/dbf/DbfWriter.h"

struct TCsvTable {
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;   // one text per column
};

// Blank lines are passed over, a UTF-8 byte-order mark too. Throws TDbfWriteError naming the line that
// has not one value per column (with a hint at ';' separators or decimal commas), or for a text
// without a header or in UTF-16.
TCsvTable ParseCsvTable(const std::string& text);
std::string CsvText(const TCsvTable& table);   // the header and the rows, lines ending with LF

// The dBase file: numeric fields of width 10, 0 decimals for the integer columns, 4 for the others;
// the text columns (a section's code) as character fields of TextCellWidth. Throws TDbfWriteError
// naming the row (from 1, as the tables count their rows) and the column of a cell that does not fit.
std::string DbfOfCsvTable(const TCsvTable& table, const std::vector<std::string>& integerColumns,
                          const std::vector<std::string>& textColumns = {});
