/*
 * Gives a form its top-level window and keeps the frame, menu bar and place in step with the
 * form's properties. EnsureWindow chooses the window styles, hands the new peer to the form and
 * then runs Build, so the windows of the controls come after the form's own. BuildMenu fills the
 * table that Message later uses to turn a command id back into a menu item, so ids and table are
 * renewed together. PlaceForm turns the designed client size into a window size.
 */
#include "ui/win32/FormPeer.h"

#include <algorithm>

#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/Scaling.h"

namespace ui {

TFormPeer::TFormPeer(TForm& form, TChildWindow window) : TContainerPeer(form, window), FForm(form) {}

TFormPeer::~TFormPeer() {
  if (!IsWindow(Hwnd())) return;
  Detach();
  if (FTooltip) DestroyWindow(FTooltip);
  if (FAccel) DestroyAcceleratorTable(FAccel);
  ForgetFormDpi(Hwnd());
  DestroyWindow(Hwnd());
  if (FMenu) DestroyMenu(FMenu);
}

TFormPeer* FormPeerOf(const TForm& form) { return dynamic_cast<TFormPeer*>(form.Peer()); }

// Bounds, Visible and Menu are settled here before SyncWindow could see them; the caption is
// written only when SyncWindow did not take the change.
void TFormPeer::Sync(TChange what) {
  switch (what) {
    case TChange::Bounds:
      PlaceForm();
      return;
    case TChange::Visible:   // shown and hidden by the back end
      return;
    case TChange::Menu:
      BuildMenu();
      return;
    default:
      break;
  }
  if (SyncWindow(what)) return;
  if (what == TChange::Text) SetTextIfDiffers(Hwnd(), FForm.Caption());
}

// The form moved to a screen of another dpi (per-monitor aware hosts): every window of it
// takes the fonts and places of the new dpi; the graphic controls follow when repainted.
static void Rescale(TWinControl& parent) {
  for (TControl* c : parent.Controls()) {
    TWindowPeer* p = WindowPeerOf(*c);
    if (!p) continue;
    for (TChange what : {TChange::Font, TChange::Bounds, TChange::Columns, TChange::Children}) p->Changed(what);
    if (auto* w = dynamic_cast<TWinControl*>(c)) Rescale(*w);
  }
  if (TWindowPeer* p = WindowPeerOf(parent)) InvalidateRect(p->Hwnd(), nullptr, TRUE);
}

std::optional<LRESULT> TFormPeer::Message(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      // A non-zero lp means a control sent the command; menu items and accelerators come with
      // zero. Id 102 with five items built picks FMenuItems[2], and an id outside the table is
      // swallowed.
      if (lp) break;
      if (LOWORD(wp) >= MenuCommandBase && std::size_t(LOWORD(wp) - MenuCommandBase) < FMenuItems.size()) {
        TMenuItem* item = FMenuItems[std::size_t(LOWORD(wp) - MenuCommandBase)];
        // Asked again at the click, since the greyed state in the menu dates from its last build.
        Application.Guard([&] { if (item->Enabled()) item->Click(); });
      }
      return 0;
    case WM_CLOSE:
      // Returning 0 keeps DefWindowProc from destroying the window, so the form decides what
      // closing does.
      Application.Guard([&] { FForm.Close(); });
      return 0;
    case WM_DPICHANGED: {
      // Every window of the form takes the dpi told, and the form the rectangle the system suggests
      // for it, which keeps it on the screen it was moved to.
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      TellFormDpi(Hwnd(), HIWORD(wp));
      Rescale(FForm);
      SetWindowPos(Hwnd(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      break;
  }
  return TContainerPeer::Message(msg, wp, lp);
}

void TFormPeer::PlaceForm() {
  HWND h = Hwnd();
  const int dpi = WindowDpi(h);
  // Only the size is scaled: a 400 x 300 form at 144 dpi gets a 600 x 450 client area, while Left
  // and Top stay screen pixels.
  const TRect b = ScaleToDpi(FForm.Bounds(), dpi);
  RECT r{0, 0, b.Width, b.Height};
  AdjustFrameForDpi(r, h, dpi);
  int x = FForm.Left(), y = FForm.Top();   // a place on the screen, not in the form
  const bool centred = FForm.Position == TPosition::ScreenCenter;
  const RECT place{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
  const RECT work = FormWorkArea(h, place, centred);
  if (centred) {
    x = work.left + (work.right - work.left - (r.right - r.left)) / 2;
    y = work.top + (work.bottom - work.top - (r.bottom - r.top)) / 2;
  } else {   // a designed place that the scaled form would run off the screen from
    // The lower limit is applied last, so a window too large for the work area keeps its left edge
    // visible. With a work area of 0 to 1920, a 620 wide window at 1700 moves to 1300, and a 2000
    // wide one to 0.
    x = std::max(LONG(std::min(x, int(work.right - (r.right - r.left)))), work.left);
    y = std::max(LONG(std::min(y, int(work.bottom - (r.bottom - r.top)))), work.top);
  }
  SetWindowPos(h, nullptr, x, y, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFormPeer::BuildMenu() {
  FMenuItems.clear();
  std::vector<ACCEL> accels;
  // The old menu stays alive until SetMenu has replaced it, as the window still uses it.
  HMENU old = FMenu;
  FMenu = nullptr;
  if (TMainMenu* menu = FForm.Menu()) {
    FMenu = CreateMenu();
    auto fill = [&](auto& self, HMENU into, const TMenuItem& parent) -> void {
      for (TMenuItem* item : parent.Items()) {
        if (!item->Visible()) continue;
        if (item->IsSeparator()) { AppendMenuW(into, MF_SEPARATOR, 0, nullptr); continue; }
        std::string text = item->Caption();
        if (item->ShortCut()) text += "\t" + ShortCutToText(item->ShortCut());
        const UINT grey = item->Enabled() ? 0 : MF_GRAYED;
        if (!item->Items().empty()) {
          HMENU sub = CreatePopupMenu();
          self(self, sub, *item);
          AppendMenuW(into, MF_POPUP | grey, UINT_PTR(sub), Widen(text).c_str());
        } else {
          // Ids follow a depth-first walk in which submenus, separators and hidden items take
          // none: File with Open and Save, then a plain Help, gives 100, 101 and 102.
          const WORD id = WORD(MenuCommandBase + FMenuItems.size());
          FMenuItems.push_back(item);
          AppendMenuW(into, MF_STRING | grey, id, Widen(text).c_str());
          if (const TShortCut s = item->ShortCut()) {
            BYTE virt = FVIRTKEY | ((s & scShift) ? FSHIFT : 0) | ((s & scCtrl) ? FCONTROL : 0) | ((s & scAlt) ? FALT : 0);
            // The low byte of the shortcut is the virtual key. The accelerator carries the item's
            // own id, so WM_COMMAND treats both alike.
            accels.push_back(ACCEL{virt, WORD(s & 0xFF), id});
          }
        }
      }
    };
    fill(fill, FMenu, menu->Items());
  }
  SetMenu(Hwnd(), FMenu);
  if (old) DestroyMenu(old);
  if (FAccel) DestroyAcceleratorTable(FAccel);
  FAccel = accels.empty() ? nullptr : CreateAcceleratorTableW(accels.data(), int(accels.size()));
  // A menu bar takes its height from the client area, so the window is sized again to keep the
  // designed one.
  PlaceForm();
}

void TFormPeer::Build() {
  FBuilding = true;
  Changed(TChange::Menu);
  Changed(TChange::Children);
  FBuilding = false;
  AddTooltips();
}

HWND EnsureWindow(TForm& form) {
  if (TWindowPeer* p = WindowPeerOf(form)) return p->Hwnd();
  DWORD style = WS_CLIPCHILDREN | WS_CAPTION, ex = 0;
  if (form.BorderIcons.SystemMenu) style |= WS_SYSMENU;
  switch (form.BorderStyle) {
    case TFormBorderStyle::Sizeable:
      style |= WS_THICKFRAME | (form.BorderIcons.Minimize ? WS_MINIMIZEBOX : 0) | (form.BorderIcons.Maximize ? WS_MAXIMIZEBOX : 0);
      break;
    case TFormBorderStyle::Single:
      style |= (form.BorderIcons.Minimize ? WS_MINIMIZEBOX : 0) | (form.BorderIcons.Maximize ? WS_MAXIMIZEBOX : 0);
      break;
    case TFormBorderStyle::Dialog:
      ex |= WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::None:
      // Replaces the style instead of adding to it, which drops the caption and system menu set
      // above.
      style = WS_POPUP | WS_CLIPCHILDREN;
      break;
  }
  const TChildWindow window = CreateFormWindow(Widen(form.Caption()), style, ex, HWND(Application.OwnerWindow()));
  auto peer = std::make_unique<TFormPeer>(form, window);
  // Taken before the move, which leaves `peer` empty; from then on the form owns the peer.
  TFormPeer& p = *peer;
  form.AttachPeer(std::move(peer));
  if (!form.IconResource.empty()) {
    HICON icon = LoadIconW(OwnModule(), Widen(form.IconResource).c_str());
    if (icon) SendMessageW(window.Hwnd, WM_SETICON, ICON_BIG, LPARAM(icon));
  }
  p.Build();
  return window.Hwnd;
}

}  // namespace ui
