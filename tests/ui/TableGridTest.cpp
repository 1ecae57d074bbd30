// In-memory table (cursor, editing, sort with the creation-order tie rule) and the grid over it.
#include <gtest/gtest.h>

#include "ui/DBGrid.h"
#include "ui/Forms.h"

using namespace ui;

namespace {

// Each test gets a fresh form that holds a memory table, a data source and a grid. Fill must run
// first: it declares the fields, adds the records and only then links table to source and source
// to grid. After that the tests move or sort through the table and read the grid, or select in the
// grid and read the table, since both share one current record. The last test leaves the table out
// and feeds a grid from its own row provider, which has to announce its changes.
struct Variants : ::testing::Test {
  TForm form;
  TRxMemoryData& md = form.Add<TRxMemoryData>("mdBase");
  TDataSource& ds = form.Add<TDataSource>("dsBase");
  TDBGridEh& grid = form.Add<TDBGridEh>("DBGrid");

  // (width, length) per record in creation order; the widths hold ties.
  void Fill(const std::vector<std::pair<double, double>>& rows) {
    // RECNO has to stay the first field, because Order reads column 0.
    md.AddField("RECNO", TFieldType::Integer);
    md.AddField("B", TFieldType::Float);
    md.AddField("L", TFieldType::Float);
    md.AddField("MARK", TFieldType::String, 5);
    md.Open();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      md.Append();
      // Numbered from 0 in creation order, so after a sort Order shows directly where each record
      // went; RecNo, by contrast, counts from 1.
      md.FieldByName("RECNO").SetAsInteger(int(i));
      md.FieldByName("B").SetAsFloat(rows[i].first);
      md.FieldByName("L").SetAsFloat(rows[i].second);
    }
    // There is no Post in the loop: the tests count on the next Append, and First after the last
    // record, keeping the values just set.
    md.First();
    ds.SetDataSet(&md);
    grid.SetDataSource(&ds);
  }
  std::vector<int> Order() {
    std::vector<int> out;
    // Reads by row index rather than through the cursor, so a test can check the current record
    // afterwards.
    for (int r = 0; r < md.RecordCount(); ++r) out.push_back(std::get<std::int32_t>(md.Value(r, 0)));
    return out;
  }
};

}  // namespace

TEST_F(Variants, CursorWalksTheRecordsAndReadsTypedValues) {
  Fill({{10, 500.25}, {12, 612}, {10, 700}});
  std::vector<std::string> seen;
  // The lower-case name finds the field L: lookup ignores case.
  for (md.First(); !md.Eof(); md.Next()) seen.push_back(md.FieldByName("l").AsString());
  EXPECT_EQ(seen, (std::vector<std::string>{"500.25", "612", "700"}));
  // Running past the end leaves the last record current, which is why the edit below lands on
  // RECNO 2.
  EXPECT_EQ(md.RecNo(), 3);
  md.Edit();
  md.FieldByName("MARK").SetAsString("ОСТ 38 05114-76");    // cut to the field size
  md.Post();
  // Five characters are kept: three letters, the space and the 3.
  EXPECT_EQ(md.FieldByName("MARK").AsString(), "ОСТ 3");
  EXPECT_EQ(md.FieldByName("RECNO").AsInteger(), 2);
  EXPECT_THROW(md.FieldByName("RECNO").SetAsInteger(1), std::runtime_error);   // not editing
  EXPECT_THROW(md.FieldByName("ZP"), std::runtime_error);
  md.Append();
  md.Cancel();
  EXPECT_EQ(md.RecordCount(), 3);
}

TEST_F(Variants, EmptyTableReadsEmptyAndZero) {
  Fill({});
  md.First();
  EXPECT_TRUE(md.Eof());
  EXPECT_EQ(md.FieldByName("MARK").AsString(), "");
  EXPECT_EQ(md.FieldByName("B").AsFloat(), 0.0);
  // With no records there is no current row, shown as -1 and not 0.
  EXPECT_EQ(grid.Row(), -1);
}

TEST_F(Variants, SortKeepsCreationOrderForTiesAscendingAndReversesItDescending) {
  Fill({{10, 5}, {12, 1}, {10, 3}, {8, 4}, {12, 2}});
  md.SetRecNo(3);                                           // RECNO 2
  md.SortOnField("B", false);
  // Width 8 is record 3, width 10 records 0 and 2, width 12 records 1 and 4; equal widths stay in
  // creation order.
  EXPECT_EQ(Order(), (std::vector<int>{3, 0, 2, 1, 4}));
  EXPECT_EQ(md.FieldByName("RECNO").AsInteger(), 2);        // still current
  md.SortOnField("B", true);
  // The exact reverse of the ascending order, ties included; a stable descending sort would give
  // 1, 4, 0, 2, 3 instead.
  EXPECT_EQ(Order(), (std::vector<int>{4, 1, 2, 0, 3}));
  // The record with RECNO 2 is still current and now stands third, which is row 2 counted from 0.
  EXPECT_EQ(grid.Row(), 2);
  md.SortOnField("RECNO", false);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(grid.CellText(0, 0), "");                       // no columns yet
}

TEST_F(Variants, OneSortMarkerAtATimeAndOneNotificationPerChange) {
  Fill({{1, 1}});
  for (const char* f : {"RECNO", "B", "L"}) grid.AddColumn(f, f, 50);
  int changes = 0;
  grid.OnSortMarkingChanged = [&](TComponent&) { ++changes; };
  grid.SetSortMarker(1, TSortMarker::Ascending);
  grid.SetSortMarker(2, TSortMarker::Descending);
  EXPECT_EQ(grid.SortMarker(1), TSortMarker::None);
  EXPECT_EQ(grid.SortMarker(2), TSortMarker::Descending);
  grid.SetSortMarker(2, TSortMarker::Descending);           // no change, no event
  grid.ClearSortMarkers();
  grid.ClearSortMarkers();
  // The three are the marker on column 1, its move to column 2, counted once although it also
  // clears column 1, and the first clearing.
  EXPECT_EQ(changes, 3);
  int titled = -1;
  grid.OnTitleBtnClick = [&](TComponent&, int col, TColumnEh&) { titled = col; };
  grid.TitleClick(1);
  EXPECT_EQ(titled, -1);                                    // titles are no buttons yet
  grid.TitleButtons = true;
  grid.TitleClick(1);
  EXPECT_EQ(titled, 1);
}

TEST_F(Variants, CellParamsSeeTheDrawnRowAndTheSelection) {
  Fill({{1, 10}, {2, 20}, {3, 30}});
  grid.AddColumn("L", "Длина", 60);
  grid.Options.AlwaysShowSelection = true;
  grid.OnGetCellParams = [&](TComponent&, TColumnEh&, TFont& font, TColor&, TGridDrawState state) {
    // Reads the table, not a row argument, so the grid must make the drawn record readable here
    // even when another one is selected.
    if (md.FieldByName("B").AsInteger() == 2) font.Color = state.Selected ? clYellow : clBlue;
  };
  grid.SelectRow(1);
  EXPECT_EQ(md.FieldByName("B").AsInteger(), 2);
  EXPECT_EQ(grid.CellParams(1, 0).Font.Color, clYellow);
  EXPECT_EQ(grid.CellParams(0, 0).Font.Color, clWindowText);
  EXPECT_EQ(grid.CellParams(0, 0).Background, clWindow);
  grid.SelectRow(0);
  EXPECT_EQ(grid.CellParams(1, 0).Font.Color, clBlue);
  // B is 1 here, so the handler leaves the font alone and the grid's own selection colour shows.
  EXPECT_EQ(grid.CellParams(0, 0).Font.Color, clHighlightText);
  EXPECT_EQ(md.RecNo(), 1);                                 // drawing did not move the cursor
  EXPECT_EQ(grid.CellText(2, 0), "30");
  std::uint16_t key = vkEnd;
  grid.KeyDown(key, {});
  EXPECT_EQ(grid.Row(), 2);
  // A key the grid has handled is set to 0, so it must be assigned again before another KeyDown.
  EXPECT_EQ(key, 0);
}

TEST_F(Variants, AutoFitSpreadsTheClientWidth) {
  Fill({});
  grid.AddColumn("B", "B", 100);
  grid.AddColumn("L", "L", 300);
  grid.SetBounds(0, 0, 420, 100);
  grid.Options.Indicator = false;
  grid.Options.ColLines = false;
  grid.AutoFitColWidths = true;
  // The widths add up to 416, the frame taking 4 of 420; shared 100 : 300 that gives 104 and 312.
  EXPECT_EQ(grid.ColumnWidths(), (std::vector<int>{104, 312}));
  grid.AutoFitColWidths = false;
  // Fitting leaves the design widths untouched, so they return once it is off.
  EXPECT_EQ(grid.ColumnWidths(), (std::vector<int>{100, 300}));
  // A column that does not fit keeps its design width past the others, which still fill the grid:
  // 414 of 420 are left beside the frame and two column lines, shared 1 : 3 with the rest to the last.
  grid.AddColumn("A", "A", 50).Fit = false;
  grid.Options.ColLines = true;
  grid.AutoFitColWidths = true;
  // 414 * 100 / 400 is 103.5, cut to 103; the last fitting column takes the remaining 311, and the
  // 50 is not subtracted.
  EXPECT_EQ(grid.ColumnWidths(), (std::vector<int>{103, 311, 50}));
}

// Rows read where they are drawn: row i holds "n<i>" and "v<i>".
struct CountedRows : TGridRows {
  int Count = 0;
  int RowCount() const override { return Count; }
  std::string CellText(int row, const std::string& field) const override {
    return (field == "NAME" ? "n" : "v") + std::to_string(row);
  }
};

TEST(GridOverRows, ReadsCellsByFieldKeepsItsOwnRowAndNamesTheDrawnRow) {
  TForm form;
  TDBGridEh& grid = form.Add<TDBGridEh>("dbgBase");
  CountedRows rows;
  grid.AddColumn("NAME", "", 100);
  grid.AddColumn("VALUE", "", 50);
  grid.SetRows(&rows);
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(grid.Row(), -1);
  rows.Count = 25;
  // The grid learns of a new Count through this call; its row then goes from -1 to the first.
  grid.RowsChanged();
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(grid.CellText(24, 1), "v24");
  EXPECT_EQ(grid.CellText(3, 0), "n3");
  EXPECT_EQ(grid.CellText(25, 0), "") << "past the last row";
  std::uint16_t key = vkNext;
  grid.KeyDown(key, {});
  EXPECT_EQ(grid.Row(), 10);
  grid.SelectRow(30);
  EXPECT_EQ(grid.Row(), 10) << "a row that is not there is not selected";
  key = vkEnd;
  grid.KeyDown(key, {});
  EXPECT_EQ(grid.Row(), 24);

  std::vector<int> drawn;
  grid.OnGetCellParams = [&](TComponent&, TColumnEh&, TFont&, TColor&, TGridDrawState state) {
    // The sign carries the selection, which works only for rows other than 0.
    drawn.push_back(state.Selected ? -grid.DrawnRow() : grid.DrawnRow());
  };
  grid.CellParams(7, 0);
  grid.CellParams(24, 1);
  EXPECT_EQ(drawn, (std::vector<int>{7, -24}));
  EXPECT_EQ(grid.DrawnRow(), -1) << "outside drawing";

  rows.Count = 3;
  grid.RowsChanged();
  // The old row 24 is gone, and the selection returns to 0 rather than to the nearest remaining
  // row, 2.
  EXPECT_EQ(grid.Row(), 0) << "new rows start at the first";
}
