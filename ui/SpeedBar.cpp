#include "ui/SpeedBar.h"

#include <algorithm>

namespace ui {

void TSpeedItem::SetCaption(const std::string& c) {
  if (c == Caption_) return;
  Caption_ = c;
  if (Bar_) Bar_->ItemChanged(*this, TChange::Text);
}
void TSpeedItem::SetHint(const std::string& h) {
  if (h == Hint_) return;
  Hint_ = h;
  if (Bar_) Bar_->ItemChanged(*this, TChange::Hint);
}
void TSpeedItem::SetEnabled(bool e) {
  if (e == Enabled_) return;
  Enabled_ = e;
  if (Bar_) Bar_->ItemChanged(*this, TChange::Enabled);
}
void TSpeedItem::SetVisible(bool v) {
  if (v == Visible_) return;
  Visible_ = v;
  if (Bar_) Bar_->ItemChanged(*this, TChange::Children);
}

TRect TSpeedItem::Bounds() const {
  if (!Bar_) return {};
  int row = 0;
  for (TSpeedItem* i : Bar_->Items_) {
    if (i == this) break;
    row += i->Visible_;
  }
  return {Bar_->BtnOffsetHorz, Bar_->BtnOffsetVert + row * Bar_->BtnHeight, Bar_->BtnWidth, Bar_->BtnHeight};
}

void TSpeedItem::Click() { if (OnClick) OnClick(*this); }

bool TSpeedItem::GetStringProp(std::string_view name, std::string& value) const {
  if (SameName(name, "Caption")) { value = Caption_; return true; }
  if (SameName(name, "Hint")) { value = Hint_; return true; }
  return TComponent::GetStringProp(name, value);
}
bool TSpeedItem::SetStringProp(std::string_view name, const std::string& value) {
  if (SameName(name, "Caption")) { SetCaption(value); return true; }
  if (SameName(name, "Hint")) { SetHint(value); return true; }
  return TComponent::SetStringProp(name, value);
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
