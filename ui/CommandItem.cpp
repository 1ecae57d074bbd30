#include "ui/CommandItem.h"

namespace ui {

void TCommandItem::SetCaption(const std::string& c) {
  if (c == FCaption) return;
  FCaption = c;
  ItemChanged(TChange::Text);
}
void TCommandItem::SetHint(const std::string& h) {
  if (h == FHint) return;
  FHint = h;
  ItemChanged(TChange::Hint);
}
void TCommandItem::SetEnabled(bool e) {
  if (e == FEnabled) return;
  FEnabled = e;
  ItemChanged(TChange::Enabled);
}
void TCommandItem::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  ItemChanged(TChange::Visible);
}

void TCommandItem::Click() { if (OnClick) OnClick(*this); }

bool TCommandItem::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Caption")) { value = FCaption; return true; }
  if (SameTextAscii(name, "Hint")) { value = FHint; return true; }
  return TComponent::GetStringProp(name, value);
}
bool TCommandItem::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Caption")) { SetCaption(value); return true; }
  if (SameTextAscii(name, "Hint")) { SetHint(value); return true; }
  return TComponent::SetStringProp(name, value);
}

}  // namespace ui
