#include "ui/Menus.h"

#include <algorithm>

namespace ui {

TMenuItem::~TMenuItem() {
  for (TMenuItem* c : Items_) c->Parent_ = nullptr;
  if (Parent_) {
    auto& v = Parent_->Items_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    Parent_->Changed();
  }
}

TMainMenu* TMenuItem::Menu() const {
  const TMenuItem* root = this;
  while (root->Parent_) root = root->Parent_;
  return root->Menu_;
}

void TMainMenu::Changed() {
  Notify(TChange::Menu);
  if (TComponent* form = Owner(); form && form->Peer()) form->Peer()->Changed(TChange::Menu);
}

void TMenuItem::Changed() {
  if (TMainMenu* m = Menu()) m->Changed();
}

void TMenuItem::SetCaption(const std::string& c) {
  if (c == Caption_) return;
  Caption_ = c;
  Changed();
}
void TMenuItem::SetShortCut(TShortCut s) {
  ShortCut_ = s;
  Changed();
}
void TMenuItem::SetEnabled(bool e) {
  if (e == Enabled_) return;
  Enabled_ = e;
  Changed();
}
void TMenuItem::SetVisible(bool v) {
  if (v == Visible_) return;
  Visible_ = v;
  Changed();
}

void TMenuItem::Add(TMenuItem& child) {
  if (child.Parent_ || &child == this) return;
  child.Parent_ = this;
  Items_.push_back(&child);
  Changed();
}

void TMenuItem::Click() { if (OnClick) OnClick(*this); }

bool TMenuItem::GetStringProp(std::string_view name, std::string& value) const {
  if (SameName(name, "Caption")) { value = Caption_; return true; }
  if (SameName(name, "Hint")) { value = Hint_; return true; }
  return TComponent::GetStringProp(name, value);
}
bool TMenuItem::SetStringProp(std::string_view name, const std::string& value) {
  if (SameName(name, "Caption")) { SetCaption(value); return true; }
  if (SameName(name, "Hint")) { SetHint(value); return true; }
  return TComponent::SetStringProp(name, value);
}

TMainMenu::TMainMenu() { Root_.Menu_ = this; }

static TMenuItem* FindShortCut(TMenuItem& item, TShortCut s) {
  for (TMenuItem* c : item.Items()) {
    if (!c->Visible() || !c->Enabled() || c->IsSeparator()) continue;
    if (c->ShortCut() == s) return c;
    if (TMenuItem* found = FindShortCut(*c, s)) return found;
  }
  return nullptr;
}

bool TMainMenu::IsShortCut(TShortCut shortCut) {
  if (shortCut == 0) return false;
  TMenuItem* item = FindShortCut(Root_, shortCut);
  if (!item) return false;
  item->Click();
  return true;
}

std::string ShortCutToText(TShortCut s) {
  if (s == 0) return {};
  std::string text;
  if (s & scShift) text += "Shift+";
  if (s & scCtrl) text += "Ctrl+";
  if (s & scAlt) text += "Alt+";
  const int vk = s & 0xFF;
  if (vk >= vkF1 && vk < vkF1 + 12) text += "F" + std::to_string(vk - vkF1 + 1);
  else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) text += char(vk);
  else text += "#" + std::to_string(vk);
  return text;
}

}  // namespace ui
