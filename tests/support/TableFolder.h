#pragma once
// A temporary folder with small dBase tables written by the test.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/dbf/DbfWriter.h"

class TTableFolder {
 public:
  // The folder as the object takes it: ending with the separator.
  std::string Dir() const { return (FFolder.Dir() / "").string(); }
  std::string File(const std::string& name) const { return FFolder.File(name); }

  void WriteBytes(const std::string& name, const std::string& bytes) const { PutFile(File(name), bytes); }

  // A table of numeric fields (4 decimals, width 12); each row gives the numbers as text.
  void WriteTable(const std::string& name, const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows) const {
    std::vector<TDbfFieldDef> fields;
    for (const auto& c : columns) fields.push_back({c, 'N', 12, 4});
    std::vector<TDbfRecord> records;
    for (const auto& row : rows) {
      TDbfRecord record;
      // An empty text is a blank cell.
      for (std::size_t i = 0; i < row.size(); ++i)
        record.Cells.push_back(row[i].empty() ? std::string() : NumericCell(fields[i], row[i]));
      records.push_back(std::move(record));
    }
    WriteBytes(name, BuildDbf(fields, records));
  }

  void Remove(const std::string& name) const { std::filesystem::remove(FFolder.Dir() / name); }

 private:
  TTempFolder FFolder;
};
