/*
 * Maintains a tree of menu items and finds the one a shortcut belongs to. Items point to parent
 * and children without owning them, and only the root knows its menu. A change therefore climbs to
 * the root, then goes to the menu's own counterpart and to the owning form's.
 */
#include "ui/Menus.h"

#include <algorithm>

namespace ui {

TMenuItem::~TMenuItem() {
  // Children outlive this item, so they are detached rather than deleted.
  for (TMenuItem* c : FItems) c->FParent = nullptr;
  if (FParent) {
    auto& v = FParent->FItems;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    FParent->Changed();
  }
}

TMainMenu* TMenuItem::Menu() const {
  const TMenuItem* root = this;
  while (root->FParent) root = root->FParent;
  return root->FMenu;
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
  FShortCut = s;
  Changed();
}

void TMenuItem::Add(TMenuItem& child) {
  // An item that already has a parent stays where it is.
  if (child.FParent || &child == this) return;
  child.FParent = this;
  FItems.push_back(&child);
  Changed();
}

TMainMenu::TMainMenu() { FRoot.FMenu = this; }

static TMenuItem* FindShortCut(TMenuItem& item, TShortCut s) {
  for (TMenuItem* c : item.Items()) {
    // Skipping a hidden or disabled item also skips its whole subtree.
    if (!c->Visible() || !c->Enabled() || c->IsSeparator()) continue;
    if (c->ShortCut() == s) return c;
    if (TMenuItem* found = FindShortCut(*c, s)) return found;
  }
  return nullptr;
}

bool TMainMenu::IsShortCut(TShortCut shortCut) {
  // 0 means no shortcut; searching for it would click the first item that has none.
  if (shortCut == 0) return false;
  TMenuItem* item = FindShortCut(FRoot, shortCut);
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
  // The low byte is the key, the modifiers lie above it. A key without a name here shows its
  // number, such as "#46".
  const int vk = s & 0xFF;
  if (vk >= vkF1 && vk < vkF1 + 12) text += "F" + std::to_string(vk - vkF1 + 1);
  else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) text += char(vk);
  else text += "#" + std::to_string(vk);
  return text;
}

}  // namespace ui
