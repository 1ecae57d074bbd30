#pragma once
// In-memory table: typed fields, a record cursor, append/edit/post, and sorting on one field.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ui/Component.h"

namespace ui {

class TRxMemoryData;

enum class TFieldType { String, Smallint, Integer, Float };

// One column of the table, read and written at the current record (or at the record a grid
// is drawing, see TRxMemoryData::TRecordView).
class TField {
 public:
  TField(TRxMemoryData& owner, int index, std::string name, TFieldType type, int size);
  const std::string& FieldName() const { return FName; }
  TFieldType DataType() const { return FType; }
  int Size() const { return FSize; }          // strings: at most this many characters are kept
  int Index() const { return FIndex; }

  bool IsNull() const;
  std::string AsString() const;               // numbers: integers in decimal, floats in general format
  std::int32_t AsInteger() const;             // floats rounded; text parsed; null = 0
  double AsFloat() const;                     // null = 0
  void SetAsString(const std::string& v);     // needs the table in Edit or Insert state
  void SetAsInteger(std::int32_t v);
  void SetAsFloat(double v);
  void Clear();

 private:
  TRxMemoryData& FOwner;
  int FIndex;
  std::string FName;
  TFieldType FType;
  int FSize;
};

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// Told by the table when its rows, its current row or the current row's values change.
class TDataSetObserver {
 public:
  virtual ~TDataSetObserver() = default;
  virtual void DataSetChanged() = 0;          // rows added, removed, re-ordered; opened, closed
  virtual void DataSetScrolled() = 0;         // another current record
  virtual void RecordChanged() = 0;           // values of the current record
  virtual void DataSetDestroyed() {}          // the table is going away
};

class TRxMemoryData : public TComponent {
 public:
  using TValue = std::variant<std::monostate, std::string, std::int32_t, double>;

  ~TRxMemoryData() override;
  std::string_view ClassName() const override { return "TRxMemoryData"; }

  // Structure, while closed. Size: string length; ignored for numbers.
  TField& AddField(const std::string& name, TFieldType type, int size = 0);
  int FieldCount() const { return int(FFields.size()); }
  TField& Fields(int i) const { return *FFields.at(std::size_t(i)); }
  TField* FindField(std::string_view name) const;            // case-insensitive
  TField& FieldByName(std::string_view name) const;          // throws "Field 'X' not found"

  void Open();
  void Close();                                              // drops the records
  bool Active() const { return FState != TDataSetState::Inactive; }
  TDataSetState State() const { return FState; }
  void EmptyTable();

  // Cursor. RecNo counts from 1 as the grid shows it; 0 when empty.
  int RecordCount() const { return int(FRows.size()); }
  bool IsEmpty() const { return FRows.empty(); }
  int RecNo() const { return FRows.empty() ? 0 : FCurrent + 1; }
  void SetRecNo(int recNo);                                  // clamped into 1..RecordCount
  void First();
  void Last();
  void Next();                                               // sets Eof past the last record
  void Prior();
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }

  // Editing. Append adds an empty record at the end and makes it current; Post stores it.
  // Appending, moving or sorting stores a pending record first.
  void Append();
  void Edit();
  void Post();
  void Cancel();                                             // drops an appended record

  // Re-orders all records by one field. Equal values keep creation order ascending and take
  // reverse creation order descending. The current record stays current.
  void SortOnField(std::string_view fieldName, bool descending);

  // Values of any record without moving the cursor (grids, tests).
  const TValue& Value(int row, int field) const;
  std::string DisplayText(int row, int field) const;

  // While alive, the fields read record `row` (a grid drawing that row); no notifications.
  class TRecordView {
   public:
    TRecordView(TRxMemoryData& data, int row);
    ~TRecordView();
    TRecordView(const TRecordView&) = delete;
    TRecordView& operator=(const TRecordView&) = delete;
   private:
    TRxMemoryData& FData;
    int FSaved;
  };

  void AddObserver(TDataSetObserver& o);
  void RemoveObserver(TDataSetObserver& o);

 private:
  friend class TField;
  struct TRow {
    std::uint64_t Created;
    std::vector<TValue> Values;
  };
  TValue& CurrentValue(int field);
  const TValue& CurrentValue(int field) const;
  void RequireActive() const;
  void StorePending();
  void Scrolled();
  void Changed();
  void RecordValuesChanged();

  std::vector<std::unique_ptr<TField>> FFields;
  std::vector<TRow> FRows;
  int FCurrent = 0;
  int FViewRow = -1;
  bool FEof = true, FBof = true;
  TDataSetState FState = TDataSetState::Inactive;
  std::uint64_t FNextCreated = 0;
  std::vector<TDataSetObserver*> FObservers;
};

// Links grids to a table.
class TDataSource : public TComponent {
 public:
  std::string_view ClassName() const override { return "TDataSource"; }
  TRxMemoryData* DataSet() const { return FDataSet; }
  void SetDataSet(TRxMemoryData* data) { FDataSet = data; }

 private:
  TRxMemoryData* FDataSet = nullptr;
};

}  // namespace ui
