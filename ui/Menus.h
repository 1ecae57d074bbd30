#pragma once
// Main menu: items with captions, shortcuts, separators and sub-items.
#include <vector>

#include "ui/Component.h"

namespace ui {

class TMainMenu;

// A menu item; the caption "-" makes a separator. Owned by the form, placed with Add.
class TMenuItem : public TComponent {
 public:
  ~TMenuItem() override;
  std::string_view ClassName() const override { return "TMenuItem"; }
  const std::string& Caption() const { return Caption_; }
  void SetCaption(const std::string& c);
  const std::string& Hint() const { return Hint_; }
  void SetHint(const std::string& h) { Hint_ = h; }
  bool IsSeparator() const { return Caption_ == "-"; }
  TShortCut ShortCut() const { return ShortCut_; }
  void SetShortCut(TShortCut s);
  bool Enabled() const { return Enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return Visible_; }
  void SetVisible(bool v);

  void Add(TMenuItem& child);               // after the ones added before
  const std::vector<TMenuItem*>& Items() const { return Items_; }
  TMenuItem* ParentItem() const { return Parent_; }
  TMainMenu* Menu() const;

  TNotifyEvent OnClick;
  void Click();                             // fires OnClick (also when disabled: callers decide)

  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 private:
  friend class TMainMenu;
  void Changed();
  std::string Caption_, Hint_;
  TShortCut ShortCut_ = 0;
  bool Enabled_ = true, Visible_ = true;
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

// Text of a shortcut as a menu shows it: "F3", "Alt+X", "Ctrl+S".
std::string ShortCutToText(TShortCut s);

}  // namespace ui
