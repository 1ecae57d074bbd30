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

// The menu bar shows no hints: only the other changes rebuild it.
void TMenuItem::ItemChanged(TChange what) {
  if (what != TChange::Hint) Changed();
}
void TMenuItem::SetShortCut(TShortCut s) {
  ShortCut_ = s;
  Changed();
}

void TMenuItem::Add(TMenuItem& child) {
  if (child.Parent_ || &child == this) return;
  child.Parent_ = this;
  Items_.push_back(&child);
  Changed();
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
