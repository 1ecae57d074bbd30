/*
 * Stacks buttons in a bar and passes their changes to the bar's counterpart; bar and items clear
 * their links to each other when destroyed.
 */
#include "ui/SpeedBar.h"

#include <algorithm>

namespace ui {

// Showing or hiding a button moves the ones below it.
void TSpeedItem::ItemChanged(TChange what) {
  if (FBar) FBar->ItemChanged(*this, what == TChange::Visible ? TChange::Children : what);
}

TRect TSpeedItem::Bounds() const {
  if (!FBar) return {};
  int row = 0;
  for (TSpeedItem* i : FBar->FItems) {
    if (i == this) break;
    // Counts visible buttons above this one. With the first of three hidden, the third is in row
    // 1, at 4 + 1 * 24 = 28 by default.
    row += i->Visible();
  }
  return {FBar->BtnOffsetHorz, FBar->BtnOffsetVert + row * FBar->BtnHeight, FBar->BtnWidth, FBar->BtnHeight};
}

TSpeedItem::~TSpeedItem() {
  if (FBar) {
    auto& v = FBar->FItems;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    FBar->Notify(TChange::Children);
  }
}

TSpeedBar::TSpeedBar() {
  SetAlign(TAlign::Left);
  SetWidth(31);
}

TSpeedBar::~TSpeedBar() {
  for (TSpeedItem* i : FItems) i->FBar = nullptr;
}

void TSpeedBar::AddItem(TSpeedItem& item) {
  if (item.FBar) return;
  item.FBar = this;
  FItems.push_back(&item);
  Notify(TChange::Children);
}

void TSpeedBar::ItemChanged(TSpeedItem&, TChange what) { Notify(what == TChange::Children ? what : TChange::Items); }

}  // namespace ui
