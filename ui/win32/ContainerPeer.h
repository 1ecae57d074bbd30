#pragma once
// Windows of our own class holding other controls (forms, panels, pages, the speed bar): they
// paint their background and the graphic controls standing on them.
#include "ui/win32/WindowPeer.h"

namespace ui {

class TContainerPeer : public TWindowPeer {
 public:
  TContainerPeer(TWinControl& container, TChildWindow window) : TWindowPeer(container, window), FContainer(container) {}
  std::optional<LRESULT> Message(UINT msg, WPARAM wp, LPARAM lp) override;

 protected:
  virtual void PaintFrame(HDC, const RECT&) {}   // over the background, under the graphic controls

 private:
  TWinControl& FContainer;
};

}  // namespace ui
