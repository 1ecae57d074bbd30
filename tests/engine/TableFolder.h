#pragma once
// A temporary folder with small dBase tables written by the test.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tools/dbf/DbfWriter.h"

class TTableFolder {
 public:
  TTableFolder() {
    // Unique per process: ctest runs the test cases side by side.
    path_ = std::filesystem::temp_directory_path() / ("tb_engine_" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TTableFolder() { std::filesystem::remove_all(path_); }
  TTableFolder(const TTableFolder&) = delete;
  TTableFolder& operator=(const TTableFolder&) = delete;

  // The folder as the object takes it: ending with the separator.
  std::string Dir() const { return (path_ / "").string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

  // A table of numeric fields (4 decimals, width 12); each row gives the numbers as text.
  void WriteTable(const std::string& name, const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows) const {
    std::vector<TDbfFieldDef> fields;
    for (const auto& c : columns) fields.push_back({c, 'N', 12, 4});
    std::vector<TDbfRecord> records;
    for (const auto& row : rows) {
      TDbfRecord record;
      for (std::size_t i = 0; i < row.size(); ++i) record.Cells.push_back(NumericCell(fields[i], row[i]));
      records.push_back(std::move(record));
    }
    WriteBytes(name, BuildDbf(fields, records));
  }

  void Remove(const std::string& name) const { std::filesystem::remove(path_ / name); }

 private:
  std::filesystem::path path_;
};
