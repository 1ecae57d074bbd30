// Drop-down lists: a COMBOBOX window whose selection the model reads back whenever it needs it.
#include "ui/Scaling.h"
#include "ui/StdCtrls.h"
#include "ui/win32/PeerKinds.h"
#include "ui/win32/WindowPeer.h"

namespace ui {

namespace {

// Sync carries the model's items and selection to the window; Command and ReadWindow carry the
// window's selection back through Select.
class TComboBoxPeer : public TWindowPeer {
 public:
  TComboBoxPeer(TComboBox& combo, TChildWindow window) : TWindowPeer(combo, window), FCombo(combo) {}
  void Sync(TChange what) override {
    if (SyncWindow(what)) return;
    if (what == TChange::Items) {
      SendMessageW(Hwnd(), CB_RESETCONTENT, 0, 0);
      for (const std::string& s : FCombo.Items().Items()) SendMessageW(Hwnd(), CB_ADDSTRING, 0, LPARAM(Widen(s).c_str()));
    }
    // Emptying the list also drops the window's selection, so it is set again after new items.
    // Index -1 shows no selection. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not come back
    // through Command.
    if (what == TChange::Items || what == TChange::ItemIndex)
      SendMessageW(Hwnd(), CB_SETCURSEL, WPARAM(FCombo.ItemIndex()), 0);
  }
  void ReadWindow() override {
    const int shown = int(SendMessageW(Hwnd(), CB_GETCURSEL, 0, 0));
    // Compared first, so that a mere reading does not count as a new selection.
    if (shown != FCombo.ItemIndex()) FCombo.Select(shown);
  }
  void Command(HWND from, int code) override {
    if (code == CBN_SELCHANGE) FCombo.Select(int(SendMessageW(from, CB_GETCURSEL, 0, 0)));
  }

 protected:
  TRect Placement(TRect scaled, int dpi) const override {
    // Windows counts the dropped list in a combo box's height: at the design dpi a 21-pixel box is
    // created 221 high.
    scaled.Height += ScaleToDpi(200, dpi);   // room for the dropped-down list
    return scaled;
  }

 private:
  TComboBox& FCombo;
};

}  // namespace

void AddComboBoxPeers(TPeerKinds& kinds) {
  kinds.Add<TComboBox>([](TComboBox& combo, HWND parent) {
    CreateWindowPeer<TComboBoxPeer>(combo, parent, {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP});
  });
}

}  // namespace ui
