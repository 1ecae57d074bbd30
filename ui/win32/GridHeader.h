#pragma once
// The owner-drawn column titles of a data grid's list view.
#include <windows.h>

namespace ui {

class TCustomDBGrid;

void SyncGridHeader(HWND listView, const TCustomDBGrid& grid);   // title lines, alignment, sort markers
void DrawGridTitle(const TCustomDBGrid& grid, const DRAWITEMSTRUCT& draw);

}  // namespace ui
