#pragma once
// The standard tables of one folder, read once for one operation.
//
// A run (the project form from its creation, one command of the tool) reads the tables once, checks
// that snapshot and looks up in it to its end (TToothedBelt::SetTables). Outside a run, an operation
// of the calculation (a range check, the module selection, the list of belts of a session, the check
// of the tables) takes a snapshot when it begins and drops it when it ends. Every look-up reads that
// copy: a table is read once however often it is looked up, and a look-up sees the file as it was
// when the run or the operation began. Nothing outlives it, so a table replaced between two runs is
// read anew by the next one.
//
// Faults are kept where they arise and raised only when a look-up reads what is at fault, as
// TDbfError naming the file: a file that cannot be read or holds no rows, a missing column, a cell
// that is not a number. A missing file is no fault here: the look-ups pass over it, and the
// missing-file check reports it.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TableSchema.h"

// Where a table breaks what the look-ups rely on.
struct TTableFault {
  std::string File;     // the table's file name
  std::size_t Row = 0;  // from 1, deleted rows not counted; 0: the table or the column as a whole
  std::string Column;   // empty: the table as a whole
  std::string What;
  // "torv_b25.dbf, строка 2, столбец ZP: …", the file name after folder.
  std::string Message(const std::string& folder = {}) const;
};

// One table as read: the values of the columns the look-ups read, row by row.
class TTableCopy {
 public:
  TTableCopy() = default;   // a file that does not exist
  // Reads the columns of the schema from folder + schema.File, keeping what is at fault.
  static TTableCopy Read(const std::string& folder, const TTableSchema& schema);

  bool Exists() const { return FExists; }
  std::string Path() const { return FFolder + FFile; }
  std::size_t RowCount() const { return FRows; }
  // The column's values by row (a column read as an integer as stored: the look-ups round it).
  // Throws TDbfError when the table or the column is at fault or the table lacks the column.
  const std::vector<double>& Column(std::string_view name) const;
  // The column's values, or none when it is missing or at fault (for the rules, which skip it).
  const std::vector<double>* SoundColumn(std::string_view name) const;
  // A text column's texts by row; its Column holds each text as one number of its bytes (TextKey),
  // so the rules compare texts as they compare numbers. Throws as Column does, and for a column
  // that is not a text.
  const std::vector<std::string>& Texts(std::string_view name) const;
  const std::vector<std::string>* SoundTexts(std::string_view name) const;
  const std::vector<TTableFault>& Faults() const { return FFaults; }

 private:
  struct TColumn {
    std::string Name;
    std::vector<double> Values;
    std::vector<std::string> Texts;   // of a text column
  };
  TTableCopy(std::string folder, std::string file, std::size_t rows);
  void AddColumn(std::string name, std::vector<double> values, std::vector<std::string> texts = {});
  void AddFault(TTableFault fault);                                // of this table's file
  const TTableFault* FaultOf(std::string_view column) const;

  bool FExists = false;
  std::string FFolder, FFile;
  std::size_t FRows = 0;
  std::vector<TColumn> FColumns;
  std::vector<TTableFault> FFaults;
};

// The most bytes of a text cell: its key is exact in a double.
inline constexpr std::size_t MaxTextBytes = 6;
// The bytes of a text as one number, the first byte highest: equal texts, equal keys.
double TextKey(std::string_view text);

class TTableSnapshot {
 public:
  using TTables = std::initializer_list<TStandardTable>;
  static constexpr TTables All = {TStandardTable::Profile, TStandardTable::Module, TStandardTable::Drive,
                                  TStandardTable::Teeth, TStandardTable::Width};
  static constexpr TTables IsoAll = {TStandardTable::IsoSection, TStandardTable::IsoWidth, TStandardTable::IsoLength,
                                     TStandardTable::IsoSpeed};
  static TTables AllOf(TTableFamily family) { return family == TTableFamily::Iso ? IsoAll : All; }
  // The tables of folder (ending with its separator), read now: the five OST ones, or those an
  // operation needs.
  static std::shared_ptr<const TTableSnapshot> Read(const std::string& folder, TTables tables = All);
  explicit TTableSnapshot(std::string folder) : FFolder(std::move(folder)) {}   // holding no table yet

  const std::string& Folder() const { return FFolder; }
  bool Holds(TStandardTable table) const { return FHeld[static_cast<std::size_t>(table)]; }
  // A table the snapshot holds (asking for another one is a fault of the program: std::logic_error).
  const TTableCopy& operator[](TStandardTable table) const;

 private:
  std::string FFolder;
  std::array<TTableCopy, std::size(TableSchemas)> FTables;
  std::array<bool, std::size(TableSchemas)> FHeld{};
};
