// The speed bar: a container with one BUTTON window per visible item, made again whenever the
// items change; an item's hint goes on the form's tooltip.
#include "ui/Forms.h"
#include "ui/Scaling.h"
#include "ui/SpeedBar.h"
#include "ui/win32/ContainerPeer.h"
#include "ui/win32/FormPeer.h"
#include "ui/win32/PeerKinds.h"

namespace ui {

namespace {

const wchar_t ItemProp[] = L"TbUiItem";

// Null for a child window without the property, which is how the loops below tell item buttons
// from the windows of ordinary child controls on the same bar.
TSpeedItem* ItemOf(HWND button) { return static_cast<TSpeedItem*>(GetPropW(button, ItemProp)); }

class TSpeedBarPeer : public TContainerPeer {
 public:
  TSpeedBarPeer(TSpeedBar& bar, TChildWindow window) : TContainerPeer(bar, window), FBar(bar) {}
  void Sync(TChange what) override {
    if (what == TChange::Children) {
      // Tools are tied to button handles, so the tooltips are made again after the old buttons are
      // gone. SyncWindow then still runs, to create windows for child controls that have none.
      MakeButtons();
      if (TForm* f = FBar.ParentForm()) AddTooltips(*f);
    }
    if (SyncWindow(what)) return;
    // Changes that SyncWindow leaves over refresh the existing buttons without remaking them.
    for (HWND k = GetWindow(Hwnd(), GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT))
      if (TSpeedItem* item = ItemOf(k)) EnableWindow(k, item->Enabled());
    if (what == TChange::Items)
      if (TForm* f = FBar.ParentForm()) AddTooltips(*f);
  }
  std::optional<LRESULT> Message(UINT msg, WPARAM wp, LPARAM lp) override {
    // The buttons have no peer, so the shared WM_COMMAND handling would find no target for them.
    // Notifications other than a click are used up here too.
    if (msg == WM_COMMAND && lp)
      if (TSpeedItem* item = ItemOf(HWND(lp))) {
        if (HIWORD(wp) == BN_CLICKED) Application.Guard([&] { if (item->Enabled()) item->Click(); });
        return 0;
      }
    return TContainerPeer::Message(msg, wp, lp);
  }
  void AddTools(HWND tooltip, HWND form) override {
    TContainerPeer::AddTools(tooltip, form);
    for (HWND k = GetWindow(Hwnd(), GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT))
      if (TSpeedItem* item = ItemOf(k); item && !item->Hint().empty()) AddTool(tooltip, form, k, item->Hint());
  }

 private:
  void MakeButtons();
  TSpeedBar& FBar;
};

void TSpeedBarPeer::MakeButtons() {
  HWND h = Hwnd();
  for (HWND k = GetWindow(h, GW_CHILD); k;) {
    // Taken before the button can be destroyed, since a destroyed window has no next sibling to
    // ask for.
    HWND next = GetWindow(k, GW_HWNDNEXT);
    if (ItemOf(k)) { RemovePropW(k, ItemProp); DestroyWindow(k); }
    k = next;
  }
  const int dpi = WindowDpi(h);
  for (TSpeedItem* item : FBar.Items()) {
    if (!item->Visible()) continue;
    const TRect b = ScaleToDpi(item->Bounds(), dpi);
    const bool glyph = !item->Glyph.Empty();
    HWND btn = CreateWindowExW(0, L"BUTTON", Widen(glyph ? "" : item->Caption()).c_str(),
                               WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | (glyph ? BS_BITMAP : 0),
                               b.Left, b.Top, b.Width, b.Height, h, nullptr, OwnModule(), nullptr);
    // This is a plain pointer: an item must outlive its button, or the button must be remade
    // first.
    SetPropW(btn, ItemProp, item);
    SendMessageW(btn, WM_SETFONT, WPARAM(FontHandle(FBar.Font(), dpi)), FALSE);
    if (glyph) SendMessageW(btn, BM_SETIMAGE, IMAGE_BITMAP, LPARAM(LoadPictureBitmap(item->Glyph, dpi)));
    EnableWindow(btn, item->Enabled());
  }
}

}  // namespace

void AddSpeedBarPeers(TPeerKinds& kinds) {
  kinds.Add<TSpeedBar>([](TSpeedBar& bar, HWND parent) {
    CreateWindowPeer<TSpeedBarPeer>(bar, parent, {nullptr, WS_CLIPCHILDREN});
  });
}

}  // namespace ui
