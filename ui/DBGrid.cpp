/*
 * Feeds a grid from one of two sources: a linked table that it observes, or a TGridRows object,
 * which wins when both are set. With a table the current row is the table's own record position,
 * so selecting a row moves the table; with TGridRows it is FRow. Back ends ask for widths, text
 * and cell colours, and pass clicks and keys in; changes go out through Notify. Rows are 0-based
 * here but record numbers are 1-based, hence the shifts by one.
 */
#include "ui/DBGrid.h"

#include <algorithm>

namespace ui {

TField* TColumnEh::Field() const {
  TRxMemoryData* data = FGrid ? FGrid->DataSet() : nullptr;
  return data ? data->FindField(FieldName) : nullptr;
}

TCustomDBGrid::TCustomDBGrid() {
  TabStop = true;
  FColor = clWindow;
}

TCustomDBGrid::~TCustomDBGrid() { Unlink(); }

void TCustomDBGrid::Unlink() {
  // The table keeps a reference to this observer, so the link must be cut before the grid dies or
  // changes source. DataSetDestroyed clears FLinked, which keeps this from touching a dead table.
  if (FLinked) FLinked->RemoveObserver(*this);
  FLinked = nullptr;
}

void TCustomDBGrid::SetDataSource(TDataSource* source) {
  Unlink();
  FDataSource = source;
  // The table is read from the source once, here; after giving the source another table, call
  // SetDataSource again.
  FLinked = source ? source->DataSet() : nullptr;
  if (FLinked) FLinked->AddObserver(*this);
  Notify(TChange::Rows);
}

TRxMemoryData* TCustomDBGrid::DataSet() const { return FLinked; }

void TCustomDBGrid::SetRows(TGridRows* rows) {
  FRows = rows;
  RowsChanged();
}

void TCustomDBGrid::RowsChanged() {
  FRow = 0;
  Notify(TChange::Rows);
}

TColumnEh& TCustomDBGrid::AddColumn(const std::string& fieldName, const std::string& title, int width,
                                    TAlignment alignment) {
  auto col = std::make_unique<TColumnEh>();
  col->FieldName = fieldName;
  col->Title.Caption = title;
  col->Width = width;
  col->Alignment = alignment;
  col->FGrid = this;
  col->FIndex = ColumnCount();
  FColumns.push_back(std::move(col));
  Notify(TChange::Columns);
  // Each column is held by its own pointer, so this reference stays valid while later columns are
  // added.
  return *FColumns.back();
}

std::vector<int> TCustomDBGrid::ColumnWidths() const {
  std::vector<int> widths;
  for (const auto& c : FColumns) widths.push_back(c->Visible ? c->Width : 0);
  if (!AutoFitColWidths || widths.empty()) return widths;
  int design = 0, fitted = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (!FColumns[i]->Fit) continue;
    design += widths[i];
    ++fitted;
  }
  const int avail = Width() - 4 - (Options.Indicator ? 12 : 0) - (Options.ColLines ? fitted : 0);
  if (design <= 0 || avail <= 0) return widths;
  int used = 0, last = -1;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (widths[i] == 0 || !FColumns[i]->Fit) continue;
    // Widths share the space in proportion, rounded down. With Width() 218 and default options,
    // two columns of 100 and 200 get 218 - 4 - 12 - 2 = 200 pixels: 66 and 133, and the missing
    // pixel makes the last one 134.
    widths[i] = widths[i] * avail / design;
    used += widths[i];
    last = int(i);
  }
  if (last >= 0) widths[std::size_t(last)] += avail - used;   // rounding rest to the last column
  return widths;
}

void TCustomDBGrid::SetSortMarker(int column, TSortMarker marker) {
  bool changed = false;
  for (int i = 0; i < ColumnCount(); ++i) {
    TSortMarker& m = Columns(i).Title.SortMarker;
    // A real marker on one column clears the others, but None clears only the named column and
    // leaves the rest as they are.
    const TSortMarker want = i == column ? marker : (marker == TSortMarker::None ? m : TSortMarker::None);
    if (m != want) { m = want; changed = true; }
  }
  if (!changed) return;
  Notify(TChange::SortMarkers);
  if (OnSortMarkingChanged) OnSortMarkingChanged(*this);
}

void TCustomDBGrid::ClearSortMarkers() {
  bool changed = false;
  for (int i = 0; i < ColumnCount(); ++i) {
    TSortMarker& m = Columns(i).Title.SortMarker;
    changed |= m != TSortMarker::None;
    m = TSortMarker::None;
  }
  if (!changed) return;
  Notify(TChange::SortMarkers);
  if (OnSortMarkingChanged) OnSortMarkingChanged(*this);
}

int TCustomDBGrid::RowCount() const {
  if (FRows) return FRows->RowCount();
  return FLinked && FLinked->Active() ? FLinked->RecordCount() : 0;
}

int TCustomDBGrid::Row() const {
  if (RowCount() == 0) return -1;
  return FRows ? FRow : FLinked->RecNo() - 1;
}

std::string TCustomDBGrid::CellText(int row, int column) const {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount()) return {};
  if (FRows) return FRows->CellText(row, Columns(column).FieldName);
  const TField* f = Columns(column).Field();
  if (!f) return {};
  return FLinked->DisplayText(row, f->Index());
}

TCellParams TCustomDBGrid::CellParams(int row, int column) {
  TCellParams p{Font(), Color()};
  // Taken before the record view below is opened, so Selected refers to the grid's current row.
  // The highlight is set before the handler runs, so the handler can override it.
  TGridDrawState state{row == Row(), Focused()};
  if (state.Selected && (Options.AlwaysShowSelection || state.Focused)) {
    p.Font.Color = clHighlightText;
    p.Background = clHighlight;
  }
  if (OnGetCellParams && FRows) {
    FDrawnRow = row;
    try {
      OnGetCellParams(*this, Columns(column), p.Font, p.Background, state);
    } catch (...) {
      // DrawnRow must be -1 outside the handler, also when the handler throws.
      FDrawnRow = -1;
      throw;
    }
    FDrawnRow = -1;
  } else if (OnGetCellParams && FLinked) {
    TRxMemoryData::TRecordView view(*FLinked, row);
    OnGetCellParams(*this, Columns(column), p.Font, p.Background, state);
  }
  return p;
}

void TCustomDBGrid::TitleClick(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  if (TitleButtons && OnTitleBtnClick) OnTitleBtnClick(*this, column, Columns(column));
}

void TCustomDBGrid::SelectRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  // A row within range without FRows means that an active table is linked, so FLinked is not null
  // here.
  if (!FRows) return FLinked->SetRecNo(row + 1);
  FRow = row;
  Notify(TChange::CurrentRow);
}

void TCustomDBGrid::KeyDown(std::uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // The handler ran first: if it set key to 0, no case matches and the row stays put.
  NavigateKey(key);
}

void TCustomDBGrid::NavigateKey(std::uint16_t& key) {
  const int rows = RowCount();
  if (rows == 0) return;
  int row = Row();
  switch (key) {
    case vkUp: row -= 1; break;
    case vkDown: row += 1; break;
    case vkPrior: row -= 10; break;
    case vkNext: row += 10; break;
    case vkHome: row = 0; break;
    case vkEnd: row = rows - 1; break;
    default: return;
  }
  // Paging stops at the ends: from row 20 of 25, PgDn aims at 30 and lands on 24. The key counts
  // as handled even when the row cannot move.
  SelectRow(std::clamp(row, 0, rows - 1));
  key = 0;
}

}  // namespace ui
