/*
 * Keeps the state of panels, images, paint boxes and radio groups and reports changes through
 * Notify with the kind of change. Captions can also be set by property name; that path runs
 * through the same setters, so it notifies too. The radio group ties its selected index to its
 * item list.
 */
#include "ui/ExtCtrls.h"

namespace ui {

void TPanel::SetCaption(const std::string& c) {
  if (c == Caption_) return;
  Caption_ = c;
  Notify(TChange::Text);
}

bool TPanel::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Caption")) { value = Caption_; return true; }
  return TWinControl::GetStringProp(name, value);
}
bool TPanel::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Caption")) { SetCaption(value); return true; }
  return TWinControl::SetStringProp(name, value);
}

TRect TPanel::AdjustClientRect(TRect r) const {
  // Each bevel present takes BevelWidth from every side: with both at width 1 the inset is 2, and
  // a 100 by 50 area becomes 96 by 46.
  const int inset = (BevelOuter != TBevelCut::None ? BevelWidth : 0) + (BevelInner != TBevelCut::None ? BevelWidth : 0);
  return {r.Left + inset, r.Top + inset, r.Width - 2 * inset, r.Height - 2 * inset};
}

void TImage::SetPicture(const TPicture& p) {
  Picture_ = p;
  Notify(TChange::Picture);
}

void TPaintBox::Paint(TCanvas& canvas) {
  if (OnPaint) OnPaint(*this, canvas);
}

TRadioGroup::TRadioGroup() {
  TabStop = true;
  Items_.OnChange = [this] {
    // With index 2 and only two items left, the index becomes -1 before Notify, so listeners do
    // not see one past the end.
    if (ItemIndex_ >= Items_.Count()) ItemIndex_ = -1;
    Notify(TChange::Items);
  };
}

void TRadioGroup::SetCaption(const std::string& c) {
  if (c == Caption_) return;
  Caption_ = c;
  Notify(TChange::Text);
}

void TRadioGroup::SetItemIndex(int i) {
  // Done before the comparison, so an out-of-range index on a group without a selection sends no
  // notice.
  if (i < 0 || i >= Items_.Count()) i = -1;
  if (i == ItemIndex_) return;
  ItemIndex_ = i;
  Notify(TChange::ItemIndex);
}

void TRadioGroup::Select(int i) {
  SetItemIndex(i);
  // Fires even when i was already selected; SetItemIndex alone does not fire it.
  if (OnChange) OnChange(*this);
}

bool TRadioGroup::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Caption")) { value = Caption_; return true; }
  return TWinControl::GetStringProp(name, value);
}
bool TRadioGroup::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Caption")) { SetCaption(value); return true; }
  return TWinControl::SetStringProp(name, value);
}

}  // namespace ui
