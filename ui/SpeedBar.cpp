#include "ui/SpeedBar.h"

#include <algorithm>

namespace ui {

// Showing or hiding a button moves the ones below it.
void TSpeedItem::ItemChanged(TChange what) {
  if (Bar_) Bar_->ItemChanged(*this, what == TChange::Visible ? TChange::Children : what);
}

TRect TSpeedItem::Bounds() const {
  if (!Bar_) return {};
  int row = 0;
  for (TSpeedItem* i : Bar_->Items_) {
    if (i == this) break;
    row += i->Visible();
  }
  return {Bar_->BtnOffsetHorz, Bar_->BtnOffsetVert + row * Bar_->BtnHeight, Bar_->BtnWidth, Bar_->BtnHeight};
}

TSpeedItem::~TSpeedItem() {
  if (Bar_) {
    auto& v = Bar_->Items_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    Bar_->Notify(TChange::Children);
  }
}

TSpeedBar::TSpeedBar() {
  SetAlign(TAlign::Left);
  SetWidth(31);
}

TSpeedBar::~TSpeedBar() {
  for (TSpeedItem* i : Items_) i->Bar_ = nullptr;
}

void TSpeedBar::AddItem(TSpeedItem& item) {
  if (item.Bar_) return;
  item.Bar_ = this;
  Items_.push_back(&item);
  Notify(TChange::Children);
}

void TSpeedBar::ItemChanged(TSpeedItem&, TChange what) { Notify(what == TChange::Children ? what : TChange::Items); }

}  // namespace ui
