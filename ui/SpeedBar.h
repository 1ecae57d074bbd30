#pragma once
// Vertical tool bar of picture buttons; each button's text is shown as its hint.
#include <vector>

#include "ui/CommandItem.h"
#include "ui/Control.h"

namespace ui {

class TSpeedBar;

// A button of a speed bar. Owned by the form like any component; placed with TSpeedBar::AddItem.
class TSpeedItem : public TCommandItem {
 public:
  std::string_view ClassName() const override { return "TSpeedItem"; }
  TPicture Glyph;                           // 16 x 16; drawn greyed while disabled
  TSpeedBar* SpeedBar() const { return FBar; }
  TRect Bounds() const;                     // within the bar
  ~TSpeedItem() override;

 private:
  friend class TSpeedBar;
  void ItemChanged(TChange what) override;
  TSpeedBar* FBar = nullptr;
};

class TSpeedBar : public TWinControl {
 public:
  TSpeedBar();                              // docked left, 31 wide
  ~TSpeedBar() override;
  std::string_view ClassName() const override { return "TSpeedBar"; }
  int BtnWidth = 23, BtnHeight = 24;
  int BtnOffsetHorz = 4, BtnOffsetVert = 4;
  void AddItem(TSpeedItem& item);           // below the ones added before
  const std::vector<TSpeedItem*>& Items() const { return FItems; }
  void ItemChanged(TSpeedItem& item, TChange what);   // peer refresh

 private:
  friend class TSpeedItem;
  std::vector<TSpeedItem*> FItems;
};

}  // namespace ui
