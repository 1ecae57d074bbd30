// Data grids: virtual report list views; cell texts and colours are asked from the model while
// drawing, the column titles are drawn by ui/win32/GridHeader.cpp.
#include <windows.h>
#include <commctrl.h>

#include "ui/DBGrid.h"
#include "ui/Forms.h"
#include "ui/Scaling.h"
#include "ui/win32/GridHeader.h"
#include "ui/win32/PeerKinds.h"
#include "ui/win32/WindowPeer.h"

namespace ui {

namespace {

class TGridPeer : public TWindowPeer {
 public:
  TGridPeer(TCustomDBGrid& grid, TChildWindow window) : TWindowPeer(grid, window), FGrid(grid) {
    // The options are read only here, so Sync does not follow later changes to them. The list view
    // draws its grid lines in both directions, so either line option turns on both.
    ListView_SetExtendedListViewStyle(Hwnd(), (grid.Options.RowSelect ? LVS_EX_FULLROWSELECT : 0) |
                                                  (grid.Options.ColLines || grid.Options.RowLines ? LVS_EX_GRIDLINES : 0) |
                                                  LVS_EX_DOUBLEBUFFER);
  }
  void Sync(TChange what) override;
  LRESULT Notify(NMHDR& hdr) override;
  std::optional<LRESULT> Message(UINT msg, WPARAM, LPARAM lp) override {
    // The header sends WM_DRAWITEM to its parent, which is this list view; other messages are left
    // unanswered here.
    if (msg != WM_DRAWITEM || reinterpret_cast<DRAWITEMSTRUCT*>(lp)->CtlType != ODT_HEADER) return std::nullopt;
    Application.Guard([&] { DrawGridTitle(FGrid, *reinterpret_cast<DRAWITEMSTRUCT*>(lp)); });
    return TRUE;
  }

 private:
  void InsertColumns();
  TCustomDBGrid& FGrid;
};

void TGridPeer::InsertColumns() {
  HWND h = Hwnd();
  // Deletes the first column until none is left and the call fails.
  while (ListView_DeleteColumn(h, 0)) {}
  const std::vector<int> widths = FGrid.ColumnWidths();
  const int dpi = WindowDpi(h);
  for (int i = 0; i < FGrid.ColumnCount(); ++i) {
    const TColumnEh& col = FGrid.Columns(i);
    std::wstring title = Widen(col.Title.Caption);
    LVCOLUMNW lc{};
    lc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    lc.fmt = col.Alignment == TAlignment::Center ? LVCFMT_CENTER : col.Alignment == TAlignment::RightJustify ? LVCFMT_RIGHT : LVCFMT_LEFT;
    lc.cx = ScaleToDpi(widths[std::size_t(i)], dpi);
    lc.pszText = title.data();
    SendMessageW(h, LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&lc));
  }
}

void TGridPeer::Sync(TChange what) {
  if (SyncWindow(what)) return;
  HWND h = Hwnd();
  if (what == TChange::Columns) {
    InsertColumns();
    // Newly inserted columns have neither the owner-draw flag nor sort markers, so the header has
    // to be synced after them.
    SyncGridHeader(h, FGrid);
  } else if (what == TChange::SortMarkers) {
    SyncGridHeader(h, FGrid);
  } else if (what == TChange::Rows || what == TChange::CurrentRow) {
    // The count goes first, as a row beyond the old count could not be selected. A change of rows
    // then goes on to select the current one.
    if (what == TChange::Rows) ListView_SetItemCountEx(h, FGrid.RowCount(), LVSICF_NOSCROLL);
    const int row = FGrid.Row();
    if (row >= 0) {
      // This sends LVN_ITEMCHANGED back to Notify, where the comparison with Row() keeps it from
      // selecting the same row again.
      ListView_SetItemState(h, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      ListView_EnsureVisible(h, row, FALSE);
    }
    // The list view stores no texts or colours, so repainting is what makes it ask for the new
    // ones.
    InvalidateRect(h, nullptr, FALSE);
  }
}

LRESULT TGridPeer::Notify(NMHDR& hdr) {
  switch (hdr.code) {
    case LVN_GETDISPINFOW: {
      auto& info = reinterpret_cast<NMLVDISPINFOW&>(hdr);
      if (info.item.mask & LVIF_TEXT) {
        const std::wstring w = Widen(FGrid.CellText(info.item.iItem, info.item.iSubItem));
        // Copies at most cchTextMax - 1 characters and a terminating null, so longer cell texts
        // are cut to the list view's buffer.
        lstrcpynW(info.item.pszText, w.c_str(), info.item.cchTextMax);
      }
      return 0;
    }
    case LVN_COLUMNCLICK:
      Application.Guard([&] { FGrid.TitleClick(reinterpret_cast<NMLISTVIEW&>(hdr).iSubItem); });
      return 0;
    case LVN_ITEMCHANGED: {
      auto& lv = reinterpret_cast<NMLISTVIEW&>(hdr);
      // A selection change is also reported for the row that loses it; only the newly selected row
      // is passed on.
      if ((lv.uChanged & LVIF_STATE) && (lv.uNewState & LVIS_SELECTED) && lv.iItem != FGrid.Row())
        Application.Guard([&] { FGrid.SelectRow(lv.iItem); });
      return 0;
    }
    case NM_CUSTOMDRAW: {
      auto& cd = reinterpret_cast<NMLVCUSTOMDRAW&>(hdr);
      // Each answer asks for the next finer stage, from the whole list to rows to cells; without
      // both, the cell branch below would not be reached.
      if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
      if (cd.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        TCellParams p{};
        Application.Guard([&] { p = FGrid.CellParams(int(cd.nmcd.dwItemSpec), cd.iSubItem); });
        cd.clrText = ToColorRef(p.Font.Color);
        cd.clrTextBk = ToColorRef(p.Background);
        cd.nmcd.uItemState &= ~UINT(CDIS_SELECTED | CDIS_FOCUS);   // our colours show the selection
        return CDRF_NEWFONT;
      }
      return CDRF_DODEFAULT;
    }
    default:
      return 0;
  }
}

}  // namespace

void AddGridPeers(TPeerKinds& kinds) {
  kinds.Add<TCustomDBGrid>([](TCustomDBGrid& grid, HWND parent) {
    // With LVS_OWNERDATA the list view is told only the number of rows and asks Notify for each
    // text it shows.
    const DWORD style = LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | WS_TABSTOP |
                        (grid.Options.AlwaysShowSelection ? LVS_SHOWSELALWAYS : 0) | (grid.Options.Titles ? 0 : LVS_NOCOLUMNHEADER);
    CreateWindowPeer<TGridPeer>(grid, parent, {WC_LISTVIEWW, style, WS_EX_CLIENTEDGE});
  });
}

}  // namespace ui
