#pragma once
// Read-only access to a dBase III table, rows in stored order, deleted rows hidden.
// Open reads and checks the whole file; every fault of the file or of a request throws TDbfError,
// whose text names the file and what is wrong.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct TDbfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TDbf;

// One cell of the current row.
class TDbfField {
 public:
  // The number of the cell's text (the one syntax of i18n/text/NumberText.h, blanks around it); a
  // blank cell (no value) reads as 0.
  double AsFloat() const;
  bool IsBlank() const;
  std::int32_t AsInteger() const;  // the value rounded to the nearest integer, ties to even
  std::string AsText() const;      // a character field's text (Windows-1251) without its trailing blanks, as UTF-8

 private:
  friend class TDbf;
  TDbfField(const TDbf& table, std::size_t field) : FTable(table), FField(field) {}
  const TDbf& FTable;
  std::size_t FField;
};

class TDbf {
 public:
  void SetTableName(const std::string& path);   // UTF-8 path of the file
  const std::string& TableName() const { return FPath; }

  void Open();
  void Close();
  bool Active() const { return FActive; }

  void First();
  void Last();
  void Next();       // on the last row: sets the end flag, the last row stays current
  void Prior();
  bool Eof() const;  // true once Next was called on the last row, or the table has no rows
  std::size_t RecordCount() const { return FRows.size(); }

  TDbfField FieldByName(const std::string& name) const;   // letter case does not matter

 private:
  friend class TDbfField;
  struct TFieldInfo {
    std::string Name;
    char Type = 0;
    std::size_t Offset = 0, Width = 0;
  };
  [[noreturn]] void Fail(const std::string& what) const;
  void CheckActive() const;
  void Parse();
  std::string CellText(std::size_t field) const;

  std::string FPath;
  bool FActive = false;
  std::string FBytes;
  std::vector<TFieldInfo> FFields;
  std::vector<std::size_t> FRows;   // offsets of the rows that are not deleted
  std::size_t FCurrent = 0;
  bool FEof = true;
};
