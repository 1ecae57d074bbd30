// Tab controls and page controls: the tabs of the model, its pages shown one at a time.
#include <windows.h>
#include <commctrl.h>

#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/win32/PeerKinds.h"
#include "ui/win32/WindowPeer.h"

namespace ui {

namespace {

class TTabPeer : public TWindowPeer {
 public:
  TTabPeer(TCustomTabControl& tabs, TChildWindow window) : TWindowPeer(tabs, window), FTabs(tabs) {}
  void Sync(TChange what) override {
    if (SyncWindow(what)) return;
    HWND h = Hwnd();
    if (what == TChange::Tabs) {
      // Deleting the tabs also loses the control's selection, which is why TabCtrl_SetCurSel below
      // runs after the refill.
      TabCtrl_DeleteAllItems(h);
      for (int i = 0; i < FTabs.TabCount(); ++i) {
        // pszText wants a writable buffer, so the text stays in a local string until the message
        // returns.
        std::wstring text = Widen(FTabs.TabText(i));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(h, TCM_INSERTITEMW, WPARAM(i), LPARAM(&item));
      }
    }
    // Selecting by message sends no TCN_SELCHANGE, so the model's own change does not come back
    // through Notify.
    TabCtrl_SetCurSel(h, FTabs.TabIndex());
    for (TControl* k : FTabs.Controls())
      if (TWindowPeer* p = WindowPeerOf(*k)) ShowWindow(p->Hwnd(), k->ShownInParent() ? SW_SHOWNA : SW_HIDE);
  }
  LRESULT Notify(NMHDR& hdr) override {
    // When TCN_SELCHANGE arrives the control has already switched, so TabCtrl_GetCurSel gives the
    // new tab.
    if (hdr.code == TCN_SELCHANGE) Application.Guard([&] { FTabs.Select(TabCtrl_GetCurSel(Hwnd())); });
    return 0;
  }

 private:
  TCustomTabControl& FTabs;
};

}  // namespace

void AddTabPeers(TPeerKinds& kinds) {
  kinds.Add<TCustomTabControl>([](TCustomTabControl& tabs, HWND parent) {
    CreateWindowPeer<TTabPeer>(tabs, parent, {WC_TABCONTROLW, WS_CLIPCHILDREN | WS_TABSTOP});
  });
}

}  // namespace ui
