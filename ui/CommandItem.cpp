/*
 * Stores the texts and states of a command item and passes each real change to ItemChanged with
 * its kind. Setting an equal value returns early and causes no refresh.
 */
#include "ui/CommandItem.h"

namespace ui {

void TCommandItem::SetCaption(const std::string& c) {
  if (c == Caption_) return;
  Caption_ = c;
  // The new value is stored before this call, so an override can already read it.
  ItemChanged(TChange::Text);
}
void TCommandItem::SetHint(const std::string& h) {
  if (h == Hint_) return;
  Hint_ = h;
  ItemChanged(TChange::Hint);
}
void TCommandItem::SetEnabled(bool e) {
  if (e == Enabled_) return;
  Enabled_ = e;
  ItemChanged(TChange::Enabled);
}
void TCommandItem::SetVisible(bool v) {
  if (v == Visible_) return;
  Visible_ = v;
  ItemChanged(TChange::Visible);
}

void TCommandItem::Click() { if (OnClick) OnClick(*this); }

bool TCommandItem::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Caption")) { value = Caption_; return true; }
  if (SameTextAscii(name, "Hint")) { value = Hint_; return true; }
  return TComponent::GetStringProp(name, value);
}
bool TCommandItem::SetStringProp(std::string_view name, const std::string& value) {
  // Going through the setter makes a write by name reach ItemChanged as well.
  if (SameTextAscii(name, "Caption")) { SetCaption(value); return true; }
  if (SameTextAscii(name, "Hint")) { SetHint(value); return true; }
  return TComponent::SetStringProp(name, value);
}

}  // namespace ui
