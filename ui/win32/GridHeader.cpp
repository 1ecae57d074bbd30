// Column titles of a data grid: the header of the list view is owner-drawn so that a title may wrap
// over the grid's title lines and take its own alignment, and is made tall enough for those lines.
#include "ui/win32/GridHeader.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/DBGrid.h"
#include "ui/Scaling.h"
#include "ui/win32/WindowPeer.h"

namespace ui {

namespace {

const wchar_t HeaderProcProp[] = L"TbUiHeaderProc";
constexpr int TextInset = 6;       // left and right of a title, as the header keeps itself
constexpr int MarkerRoom = 14;     // width kept for the sort marker at the right

const TCustomDBGrid* GridOfHeader(HWND header) {
  TWindowPeer* peer = PeerOf(GetParent(header));
  return peer ? dynamic_cast<const TCustomDBGrid*>(&peer->Control()) : nullptr;
}

int LineHeight(HWND header) {
  HDC dc = GetDC(header);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(header, WM_GETFONT, 0, 0)));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(header, dc);
  return tm.tmHeight;
}

// The header computes room for one line of its font; each further title line adds one more.
LRESULT HeaderProc(HWND header, UINT msg, WPARAM wp, LPARAM lp) {
  const auto original = WNDPROC(GetPropW(header, HeaderProcProp));
  if (!original) return DefWindowProcW(header, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    RemovePropW(header, HeaderProcProp);
    SetWindowLongPtrW(header, GWLP_WNDPROC, LONG_PTR(original));
    return CallWindowProcW(original, header, msg, wp, lp);
  }
  const LRESULT result = CallWindowProcW(original, header, msg, wp, lp);
  if (msg == HDM_LAYOUT && result) {
    const TCustomDBGrid* grid = GridOfHeader(header);
    auto* layout = reinterpret_cast<HDLAYOUT*>(lp);
    if (grid && grid->TitleLines > 1) {
      const int extra = (grid->TitleLines - 1) * LineHeight(header);
      layout->pwpos->cy += extra;
      layout->prc->top += extra;
    }
  }
  return result;
}

void DrawSortMarker(HDC dc, const RECT& item, TSortMarker marker) {
  const int cx = item.right - MarkerRoom / 2 - 2, cy = (item.top + item.bottom) / 2;
  const int dy = marker == TSortMarker::Ascending ? -2 : 2;   // the tip's side
  POINT points[3] = {{cx - 4, cy - dy}, {cx + 4, cy - dy}, {cx, cy + dy}};
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  Polygon(dc, points, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

UINT AlignmentFlags(TAlignment a) {
  return a == TAlignment::Center ? DT_CENTER : a == TAlignment::RightJustify ? DT_RIGHT : DT_LEFT;
}

}  // namespace

void SyncGridHeader(HWND listView, const TCustomDBGrid& grid) {
  HWND header = ListView_GetHeader(listView);
  if (!header) return;
  if (!GetPropW(header, HeaderProcProp)) {
    SetPropW(header, HeaderProcProp, HANDLE(GetWindowLongPtrW(header, GWLP_WNDPROC)));
    SetWindowLongPtrW(header, GWLP_WNDPROC, LONG_PTR(&GuardedProc<HeaderProc>));
    // The list view lays its header out again when it is given its font.
    SendMessageW(listView, WM_SETFONT, WPARAM(SendMessageW(listView, WM_GETFONT, 0, 0)), TRUE);
  }
  for (int i = 0; i < grid.ColumnCount(); ++i) {
    const TColumnEh& col = grid.Columns(i);
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, i, &item);
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN | HDF_JUSTIFYMASK);
    item.fmt |= HDF_OWNERDRAW;
    item.fmt |= col.Title.Alignment == TAlignment::Center ? HDF_CENTER
                : col.Title.Alignment == TAlignment::RightJustify ? HDF_RIGHT : HDF_LEFT;
    if (col.Title.SortMarker == TSortMarker::Ascending) item.fmt |= HDF_SORTUP;
    if (col.Title.SortMarker == TSortMarker::Descending) item.fmt |= HDF_SORTDOWN;
    Header_SetItem(header, i, &item);
  }
}

void DrawGridTitle(const TCustomDBGrid& grid, const DRAWITEMSTRUCT& draw) {
  const int column = int(draw.itemID);
  if (column < 0 || column >= grid.ColumnCount()) return;
  const TColumnTitle& title = grid.Columns(column).Title;
  const int dpi = WindowDpi(draw.hwndItem);
  RECT text = draw.rcItem;
  InflateRect(&text, -ScaleToDpi(TextInset, dpi), -1);
  if (draw.itemState & ODS_SELECTED) OffsetRect(&text, 1, 1);   // a pressed title button
  if (title.SortMarker != TSortMarker::None) {
    DrawSortMarker(draw.hDC, text, title.SortMarker);
    text.right -= ScaleToDpi(MarkerRoom, dpi);
  }
  const std::wstring caption = Widen(title.Caption);
  HGDIOBJ oldFont = SelectObject(draw.hDC, HGDIOBJ(SendMessageW(draw.hwndItem, WM_GETFONT, 0, 0)));
  SetBkMode(draw.hDC, TRANSPARENT);
  SetTextColor(draw.hDC, GetSysColor(COLOR_BTNTEXT));
  // One title line: what does not fit ends in an ellipsis; more lines: the words wrap.
  const UINT lines = grid.TitleLines > 1 ? DT_WORDBREAK : DT_SINGLELINE | DT_END_ELLIPSIS;
  const UINT flags = lines | DT_NOPREFIX | AlignmentFlags(title.Alignment);
  RECT needed = text;
  DrawTextW(draw.hDC, caption.c_str(), int(caption.size()), &needed, flags | DT_CALCRECT);
  const int height = std::min(needed.bottom - needed.top, text.bottom - text.top);
  text.top += (text.bottom - text.top - height) / 2;   // the lines centred in the title's height
  text.bottom = text.top + height;
  DrawTextW(draw.hDC, caption.c_str(), int(caption.size()), &text, flags);
  SelectObject(draw.hDC, oldFont);
}

}  // namespace ui
