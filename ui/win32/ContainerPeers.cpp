// Panels, tab sheets, status bars, and any other windowed control without a kind of its own.
#include <windows.h>
#include <commctrl.h>

#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/win32/ContainerPeer.h"
#include "ui/win32/GraphicPeers.h"
#include "ui/win32/PeerKinds.h"

namespace ui {

// An empty result means the message is not handled here.
std::optional<LRESULT> TContainerPeer::Message(UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;   // WM_PAINT fills it all
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint marks the area as painted; without it Windows would keep sending WM_PAINT. The
      // order below matters: the fill covers everything, so the frame and then the graphic
      // controls must come after it.
      HDC dc = BeginPaint(Hwnd(), &ps);
      RECT r;
      GetClientRect(Hwnd(), &r);
      FillRect(dc, &r, SolidBrush(FContainer.Color()));
      PaintFrame(dc, r);
      PaintGraphicChildren(FContainer, dc);
      EndPaint(Hwnd(), &ps);
      return 0;
    }
    default:
      return std::nullopt;
  }
}

namespace {

class TPanelPeer : public TContainerPeer {
 public:
  TPanelPeer(TPanel& panel, TChildWindow window) : TContainerPeer(panel, window), FPanel(panel) {}

 protected:
  void PaintFrame(HDC dc, const RECT& r) override {
    // A bevel other than None and Lowered is drawn raised. The edge lies on top of the background,
    // inside the client area.
    if (FPanel.BevelOuter == TBevelCut::None) return;
    // DrawEdge wants a RECT it may write to, and r is const.
    RECT edge = r;
    DrawEdge(dc, &edge, FPanel.BevelOuter == TBevelCut::Lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }

 private:
  TPanel& FPanel;
};

}  // namespace

void AddContainerPeers(TPeerKinds& kinds) {
  kinds.Add<TPanel>([](TPanel& panel, HWND parent) {
    // WS_CLIPCHILDREN keeps the background fill off the child windows, which would otherwise
    // flicker.
    CreateWindowPeer<TPanelPeer>(panel, parent, {nullptr, WS_CLIPCHILDREN});
  });
  // Pages stand in the tab control as child dialogs do.
  kinds.Add<TTabSheet>([](TTabSheet& sheet, HWND parent) {
    CreateWindowPeer<TContainerPeer>(sheet, parent, {nullptr, WS_CLIPCHILDREN | DS_CONTROL});
  });
  // The system's status bar class paints itself, so it gets the plain window peer and not the
  // container's painting.
  kinds.Add<TStatusBar>([](TStatusBar& bar, HWND parent) {
    CreateWindowPeer<TWindowPeer>(bar, parent, {STATUSCLASSNAMEW});
  });
  kinds.Add<TWinControl>([](TWinControl& control, HWND parent) {
    CreateWindowPeer<TContainerPeer>(control, parent, {nullptr, WS_CLIPCHILDREN});
  });
}

}  // namespace ui
