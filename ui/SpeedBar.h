#pragma once
// Vertical tool bar of picture buttons; each button's text is shown as its hint.
#include <vector>

#include "ui/Control.h"

namespace ui {

class TSpeedBar;

// A button of a speed bar. Owned by the form like any component; placed with TSpeedBar::AddItem.
class TSpeedItem : public TComponent {
 public:
  std::string_view ClassName() const override { return "TSpeedItem"; }
  const std::string& Caption() const { return Caption_; }
  void SetCaption(const std::string& c);
  const std::string& Hint() const { return Hint_; }
  void SetHint(const std::string& h);
  bool Enabled() const { return Enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return Visible_; }
  void SetVisible(bool v);
  TPicture Glyph;                           // 16 x 16; drawn greyed while disabled
  TSpeedBar* SpeedBar() const { return Bar_; }
  TRect Bounds() const;                     // within the bar

  TNotifyEvent OnClick;
  void Click();                             // fires OnClick (also when disabled: callers decide)

  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;
  ~TSpeedItem() override;

 private:
  friend class TSpeedBar;
  std::string Caption_, Hint_;
  bool Enabled_ = true, Visible_ = true;
  TSpeedBar* Bar_ = nullptr;
};

class TSpeedBar : public TWinControl {
 public:
  TSpeedBar();                              // docked left, 31 wide
  ~TSpeedBar() override;
  std::string_view ClassName() const override { return "TSpeedBar"; }
  int BtnWidth = 23, BtnHeight = 24;
  int BtnOffsetHorz = 4, BtnOffsetVert = 4;
  void AddItem(TSpeedItem& item);           // below the ones added before
  const std::vector<TSpeedItem*>& Items() const { return Items_; }
  void ItemChanged(TSpeedItem& item, TChange what);   // peer refresh

 private:
  friend class TSpeedItem;
  std::vector<TSpeedItem*> Items_;
};

}  // namespace ui
