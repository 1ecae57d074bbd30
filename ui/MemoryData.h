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
  const std::string& FieldName() const { return Name_; }
  TFieldType DataType() const { return Type_; }
  int Size() const { return Size_; }          // strings: at most this many characters are kept
  int Index() const { return Index_; }

  bool IsNull() const;
  std::string AsString() const;               // numbers: integers in decimal, floats in general format
  std::int32_t AsInteger() const;             // floats rounded; text parsed; null = 0
  double AsFloat() const;                     // null = 0
  void SetAsString(const std::string& v);     // needs the table in Edit or Insert state
  void SetAsInteger(std::int32_t v);
  void SetAsFloat(double v);
  void Clear();

 private:
  TRxMemoryData& Owner_;
  int Index_;
  std::string Name_;
  TFieldType Type_;
  int Size_;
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
  int FieldCount() const { return int(Fields_.size()); }
  TField& Fields(int i) const { return *Fields_.at(std::size_t(i)); }
  TField* FindField(std::string_view name) const;            // case-insensitive
  TField& FieldByName(std::string_view name) const;          // throws "Field 'X' not found"

  void Open();
  void Close();                                              // drops the records
  bool Active() const { return State_ != TDataSetState::Inactive; }
  TDataSetState State() const { return State_; }
  void EmptyTable();

  // Cursor. RecNo counts from 1 as the grid shows it; 0 when empty.
  int RecordCount() const { return int(Rows_.size()); }
  bool IsEmpty() const { return Rows_.empty(); }
  int RecNo() const { return Rows_.empty() ? 0 : Current_ + 1; }
  void SetRecNo(int recNo);                                  // clamped into 1..RecordCount
  void First();
  void Last();
  void Next();                                               // sets Eof past the last record
  void Prior();
  bool Eof() const { return Eof_; }
  bool Bof() const { return Bof_; }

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
    TRxMemoryData& Data_;
    int Saved_;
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

  std::vector<std::unique_ptr<TField>> Fields_;
  std::vector<TRow> Rows_;
  int Current_ = 0;
  int ViewRow_ = -1;
  bool Eof_ = true, Bof_ = true;
  TDataSetState State_ = TDataSetState::Inactive;
  std::uint64_t NextCreated_ = 0;
  std::vector<TDataSetObserver*> Observers_;
};

// Links grids to a table.
class TDataSource : public TComponent {
 public:
  std::string_view ClassName() const override { return "TDataSource"; }
  TRxMemoryData* DataSet() const { return DataSet_; }
  void SetDataSet(TRxMemoryData* data) { DataSet_ = data; }

 private:
  TRxMemoryData* DataSet_ = nullptr;
};

}  // namespace ui
