#pragma once
// Read-only data grids over an in-memory table: columns bound to fields, title buttons with a
// single sort marker, a row cursor that is the table's current record, per-cell colours.
#include <memory>
#include <vector>

#include "ui/Control.h"
#include "ui/MemoryData.h"
#include "ui/Strings.h"

namespace ui {

class TCustomDBGrid;

// Rows that a grid reads where it draws them, for a view too large to copy into a table.
class TGridRows {
 public:
  virtual ~TGridRows() = default;
  virtual int RowCount() const = 0;
  virtual std::string CellText(int row, const std::string& fieldName) const = 0;
};

enum class TSortMarker { None, Ascending, Descending };

struct TColumnTitle {
  std::string Caption;
  TAlignment Alignment = TAlignment::Center;
  TSortMarker SortMarker = TSortMarker::None;   // set through TCustomDBGrid::SetSortMarker
};

class TColumnEh {
 public:
  std::string FieldName;
  TColumnTitle Title;
  TAlignment Alignment = TAlignment::LeftJustify;
  int Width = 64;                               // design width; fitted to the grid when AutoFit
  bool Fit = true;                              // false: keeps its design width under AutoFit, past the others
  TStrings PickList, KeyList;
  bool Visible = true;
  TField* Field() const;                        // of the grid's table, or null
  int Index() const { return FIndex; }

 private:
  friend class TCustomDBGrid;
  TCustomDBGrid* FGrid = nullptr;
  int FIndex = 0;
};

struct TGridOptions {
  bool Titles = true, Indicator = true, RowSelect = false, AlwaysShowSelection = false;
  bool ColLines = true, RowLines = true, ColumnResize = true;
};

struct TGridDrawState {
  bool Selected = false;                       // the current row
  bool Focused = false;                        // the grid has the focus
};

// What a cell is drawn with: the handler may change the font (its colour) and the background.
struct TCellParams {
  TFont Font;
  TColor Background = clWindow;
};

class TCustomDBGrid : public TWinControl, private TDataSetObserver {
 public:
  TCustomDBGrid();
  ~TCustomDBGrid() override;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* source);      // its table must be set first
  TRxMemoryData* DataSet() const;
  // In place of a table: the grid keeps its own current row, the first after RowsChanged.
  void SetRows(TGridRows* rows);
  void RowsChanged();
  int DrawnRow() const { return FDrawnRow; }      // the row OnGetCellParams is asked about, or -1

  TColumnEh& AddColumn(const std::string& fieldName, const std::string& title, int width,
                       TAlignment alignment = TAlignment::LeftJustify);
  int ColumnCount() const { return int(FColumns.size()); }
  TColumnEh& Columns(int i) const { return *FColumns.at(std::size_t(i)); }
  void ColumnsChanged() { Notify(TChange::Columns); }   // after editing captions or widths

  TGridOptions Options;
  bool ReadOnly = true;
  bool AutoFitColWidths = false;
  bool TitleButtons = false;
  int TitleLines = 1;
  std::vector<int> ColumnWidths() const;        // shown widths: fitted to the client width when AutoFit

  // Sort markers: giving one column a marker takes it from every other column.
  TSortMarker SortMarker(int column) const { return Columns(column).Title.SortMarker; }
  void SetSortMarker(int column, TSortMarker marker);   // fires OnSortMarkingChanged on a change
  void ClearSortMarkers();                              // the same, for all columns

  // Rows are the table's records in its order; the current row is its current record (0-based).
  int RowCount() const;
  int Row() const;
  std::string CellText(int row, int column) const;
  TCellParams CellParams(int row, int column);  // fires OnGetCellParams with the table at that row

  std::function<void(TComponent& sender, int column, TColumnEh& col)> OnTitleBtnClick;
  TNotifyEvent OnSortMarkingChanged;
  std::function<void(TComponent& sender, TColumnEh& column, TFont& font, TColor& background,
                     TGridDrawState state)> OnGetCellParams;

  // Back ends and scripted input.
  void TitleClick(int column);                  // fires OnTitleBtnClick when TitleButtons
  void SelectRow(int row);                      // the user clicked a row: moves the table
  void KeyDown(std::uint16_t& key, TShiftState shift) override;   // OnKeyDown, then NavigateKey
  void NavigateKey(std::uint16_t& key);         // Up, Down, Home, End, PgUp, PgDn move the row

 private:
  void DataSetChanged() override { Notify(TChange::Rows); }
  void DataSetScrolled() override { Notify(TChange::CurrentRow); }
  void RecordChanged() override { Notify(TChange::Rows); }
  void DataSetDestroyed() override { FLinked = nullptr; Notify(TChange::Rows); }
  void Unlink();

  TDataSource* FDataSource = nullptr;
  TRxMemoryData* FLinked = nullptr;
  TGridRows* FRows = nullptr;
  int FRow = 0, FDrawnRow = -1;
  std::vector<std::unique_ptr<TColumnEh>> FColumns;
};

class TDBGridEh : public TCustomDBGrid {
 public:
  std::string_view ClassName() const override { return "TDBGridEh"; }
};

class TBitDBGrid : public TCustomDBGrid {
 public:
  std::string_view ClassName() const override { return "TBitDBGrid"; }
};

}  // namespace ui
