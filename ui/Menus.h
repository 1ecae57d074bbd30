#pragma once
// Main menu: items with captions, shortcuts, separators and sub-items.
#include <vector>

#include "ui/CommandItem.h"

namespace ui {

class TMainMenu;

// A menu item; the caption "-" makes a separator. Owned by the form, placed with Add.
class TMenuItem : public TCommandItem {
 public:
  ~TMenuItem() override;
  std::string_view ClassName() const override { return "TMenuItem"; }
  bool IsSeparator() const { return Caption() == "-"; }
  TShortCut ShortCut() const { return ShortCut_; }
  void SetShortCut(TShortCut s);

  void Add(TMenuItem& child);               // after the ones added before
  const std::vector<TMenuItem*>& Items() const { return Items_; }
  TMenuItem* ParentItem() const { return Parent_; }
  TMainMenu* Menu() const;

 private:
  friend class TMainMenu;
  void ItemChanged(TChange what) override;
  void Changed();
  TShortCut ShortCut_ = 0;
  std::vector<TMenuItem*> Items_;
  TMenuItem* Parent_ = nullptr;
  TMainMenu* Menu_ = nullptr;               // set on the root item only
};

class TMainMenu : public TComponent {
 public:
  TMainMenu();
  std::string_view ClassName() const override { return "TMainMenu"; }
  TMenuItem& Items() { return Root_; }      // its sub-items are the menu bar's items
  const TMenuItem& Items() const { return Root_; }
  // The enabled, visible item (its parents enabled and visible too) with this shortcut; clicks it.
  bool IsShortCut(TShortCut shortCut);
  // Tells its own counterpart and the owning form's, which builds the real menu bar.
  void Changed();

 private:
  TMenuItem Root_;
};

// A menu shown at a control's right click or menu key (TControl::PopupMenu); one level of items.
class TPopupMenu : public TComponent {
 public:
  std::string_view ClassName() const override { return "TPopupMenu"; }
  TMenuItem& Items() { return Root_; }
  const TMenuItem& Items() const { return Root_; }

 private:
  TMenuItem Root_;
};

// Text of a shortcut as a menu shows it: "F3", "Alt+X", "Ctrl+S".
std::string ShortCutToText(TShortCut s);

}  // namespace ui
