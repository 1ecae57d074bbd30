/*
 * Ties each windowed control of the model to a Windows window and keeps the two in step.
 * EnsureWindow creates the form's window and peer; Changed then hands each change to Sync, whose
 * Children case creates the child windows, level by level. In the other direction Route takes
 * messages to Handle, which passes WM_COMMAND and WM_NOTIFY, sent to the parent, on to the child
 * concerned and from there to calls such as TextEdited, Select and Click. The link is a window
 * property holding the peer's address. Busy_ stops ReadBack from reading a window that Changed is
 * still writing.
 */
#include "ui/win32/Peers.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <map>

#include "ui/ComCtrls.h"
#include "ui/DBGrid.h"
#include "ui/ExtCtrls.h"
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/Scaling.h"
#include "ui/SpeedBar.h"
#include "ui/StdCtrls.h"

namespace ui {

static const wchar_t kPeerProp[] = L"TbUiPeer";
static const wchar_t kItemProp[] = L"TbUiItem";
static const wchar_t kContainerClass[] = L"TbUiWindow";

// Null for a null handle and for windows without the property, such as speed bar buttons and the
// browse button of a file-name edit. Callers use that to tell them apart.
TWindowPeer* PeerOf(HWND hwnd) { return hwnd ? static_cast<TWindowPeer*>(GetPropW(hwnd, kPeerProp)) : nullptr; }

// The one thunk: every message of every window of ours goes to its peer. No error leaves it.
static LRESULT Route(HWND h, UINT msg, WPARAM wp, LPARAM lp, bool container) {
  TWindowPeer* peer = PeerOf(h);
  // CreateWindowExW sends messages before the peer exists. The container must give them to
  // DefWindowProcW, since an answer of 0 to WM_NCCREATE would make the creation fail.
  if (!peer) return container ? DefWindowProcW(h, msg, wp, lp) : 0;
  // The caller is Windows itself, and a C++ exception must not unwind through its frames.
  try {
    return peer->Handle(msg, wp, lp);
  } catch (...) {
    Application.HandleException(std::current_exception());
    return 0;
  }
}
static LRESULT CALLBACK ContainerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return Route(h, msg, wp, lp, true); }
static LRESULT CALLBACK ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return Route(h, msg, wp, lp, false); }

// The container class is the library's own: registered under its module on first use and
// unregistered when the module is unloaded, so that a later load (perhaps at another address)
// registers it again with a procedure that exists.
class TContainerClass {
 public:
  TContainerClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Without this style the window would get no double-click messages. No background brush is
    // given either, as Handle paints the background in WM_PAINT.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ContainerProc;
    wc.hInstance = OwnModule();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kContainerClass;
    RegisterClassExW(&wc);
  }
  ~TContainerClass() { UnregisterClassW(kContainerClass, OwnModule()); }
  TContainerClass(const TContainerClass&) = delete;
  TContainerClass& operator=(const TContainerClass&) = delete;
};

static void RegisterContainerClass() { static const TContainerClass registered; }

// Handle returns these brushes to Windows in answer to the WM_CTLCOLOR messages and they are used
// after the return, so they live in a cache and are not deleted by callers.
static HBRUSH Brush(TColor c) {
  static TGdiCache<COLORREF, HBRUSH> cache;
  const COLORREF ref = ToColorRef(c);
  return cache.Get(ref, [ref] { return CreateSolidBrush(ref); });
}

// A null original marks a window of the container class, which paints itself; a system control
// passes the procedure it had before it was subclassed.
TWindowPeer::TWindowPeer(TControl& control, HWND hwnd, WNDPROC original)
    : Control_(control), Hwnd_(hwnd), Original_(original) {
  SetPropW(hwnd, kPeerProp, this);
}

// Does nothing to a window that is already gone. Otherwise the property and the original procedure
// are dealt with before DestroyWindow, so that the messages sent during destruction no longer
// reach this peer.
TWindowPeer::~TWindowPeer() {
  if (!IsWindow(Hwnd_)) return;
  RemovePropW(Hwnd_, kPeerProp);
  if (Original_) SetWindowLongPtrW(Hwnd_, GWLP_WNDPROC, LONG_PTR(Original_));
  // The browse button is a sibling of the edit, not its child, so destroying the edit would leave
  // it behind.
  if (Extra) DestroyWindow(Extra);
  if (Tooltip) DestroyWindow(Tooltip);
  if (Accel) DestroyAcceleratorTable(Accel);
  DestroyWindow(Hwnd_);
  if (Menu_) DestroyMenu(Menu_);
}

// A replaced procedure has to be called through CallWindowProcW, because the stored value may be a
// handle and not a plain address.
LRESULT TWindowPeer::Default(UINT msg, WPARAM wp, LPARAM lp) {
  return Original_ ? CallWindowProcW(Original_, Hwnd_, msg, wp, lp) : DefWindowProcW(Hwnd_, msg, wp, lp);
}

static std::wstring WindowText(HWND h) {
  // One character more for the terminator, which GetWindowTextW writes: for "abc" the buffer holds
  // 4, the call returns 3 and the string is cut to 3. The reported length may exceed the real one,
  // so the returned count decides.
  std::wstring w(std::size_t(GetWindowTextLengthW(h)) + 1, L'\0');
  w.resize(std::size_t(GetWindowTextW(h, w.data(), int(w.size()))));
  return w;
}

static void PlaceWindow(TControl& c, HWND h);

// The form moved to a screen of another dpi (per-monitor aware hosts): every window of it
// takes the fonts and places of the new dpi; the graphic controls follow when repainted.
static void Rescale(TWinControl& parent) {
  for (TControl* c : parent.Controls()) {
    auto* p = dynamic_cast<TWindowPeer*>(c->Peer());
    if (!p) continue;
    // Children makes a speed bar rebuild its buttons at the new dpi. Elsewhere it creates only
    // what has no peer yet, so existing windows are kept.
    for (TChange what : {TChange::Font, TChange::Bounds, TChange::Columns, TChange::Children}) p->Changed(what);
    if (auto* w = dynamic_cast<TWinControl*>(c)) Rescale(*w);
  }
  if (auto* p = dynamic_cast<TWindowPeer*>(parent.Peer())) InvalidateRect(p->Hwnd(), nullptr, TRUE);
}

// Setting even the same text would throw an edit's caret and selection back to the start, for
// instance when the model repeats what the user has just typed.
static void SetTextIfDiffers(HWND h, const std::string& text) {
  const std::wstring w = Widen(text);
  if (WindowText(h) != w) SetWindowTextW(h, w.c_str());
}

// At the mouse, or at the control's corner when the menu key opened it (both coordinates -1).
// The coordinates are compared, not the parameter: a 64-bit process may get it zero-extended.
static void ShowPopupMenu(TPopupMenu& menu, HWND h, LPARAM at) {
  POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (p.x == -1 && p.y == -1) {
    RECT r;
    GetWindowRect(h, &r);
    p = {r.left + 8, r.top + 8};
  }
  HMENU popup = CreatePopupMenu();
  std::vector<TMenuItem*> items;
  for (TMenuItem* item : menu.Items().Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) { AppendMenuW(popup, MF_SEPARATOR, 0, nullptr); continue; }
    // Pushed before the append, so that the size is the command id: the first item gets 1 and is
    // items[0]. Id 0 stays free for a menu closed without a choice. Hidden items and separators
    // take no number.
    items.push_back(item);
    AppendMenuW(popup, MF_STRING | (item->Enabled() ? 0 : MF_GRAYED), items.size(), Widen(item->Caption()).c_str());
  }
  // TPM_RETURNCMD hands back the id instead of sending WM_COMMAND, so these small ids cannot be
  // mixed up with those of the main menu.
  const auto chosen = std::size_t(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, 0, h, nullptr));
  DestroyMenu(popup);
  if (chosen >= 1 && chosen <= items.size()) Application.Guard([&] { if (items[chosen - 1]->Enabled()) items[chosen - 1]->Click(); });
}

// A case that returns has answered the message; one that breaks lets the default procedure see it
// as well, as WM_SETFOCUS and WM_CHAR need for the caret and the typed character.
LRESULT TWindowPeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      // A window handle in lp means a control is telling something; none means a menu item or an
      // accelerator. Menu ids start at 100, so id 102 is MenuItems_[2].
      if (lp) OnCommand(HWND(lp), HIWORD(wp), LOWORD(wp));
      else if (LOWORD(wp) >= 100 && std::size_t(LOWORD(wp) - 100) < MenuItems_.size()) {
        TMenuItem* item = MenuItems_[std::size_t(LOWORD(wp) - 100)];
        // The menu is grey as of the last BuildMenu, so the item is asked again at the click.
        Application.Guard([&] { if (item->Enabled()) item->Click(); });
      }
      return 0;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      // Windows notifies the parent, but the child's peer knows the control, so the message is
      // reflected to it. A sender without a peer goes to Default, which lets a native control hear
      // its own parts.
      if (TWindowPeer* child = PeerOf(hdr->hwndFrom); child && child != this) return child->OnNotify(hdr);
      return Default(msg, wp, lp);
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      TWindowPeer* child = PeerOf(HWND(lp));
      if (!child) return Default(msg, wp, lp);
      const TControl& c = child->Control();
      // Windows asks with WM_CTLCOLORSTATIC for a read-only or disabled edit and with
      // WM_CTLCOLOREDIT for the others, so the message alone tells which background to give.
      const bool readOnlyEdit = msg == WM_CTLCOLORSTATIC && dynamic_cast<const TEdit*>(&c);
      SetTextColor(HDC(wp), ToColorRef(c.Font().Color));
      // The background colour lies behind the letters and the returned brush fills the rest; if
      // they differed, the text would stand in a box of another colour.
      SetBkColor(HDC(wp), ToColorRef(readOnlyEdit ? clBtnFace : c.Color()));
      return LRESULT(Brush(readOnlyEdit ? clBtnFace : c.Color()));
    }
    case WM_ERASEBKGND:
      // Claims the background is erased: WM_PAINT fills the whole client area anyway, and doing it
      // twice would flicker.
      if (!Original_) return 1;
      break;
    case WM_PAINT:
      if (!Original_) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Hwnd_, &ps);
        RECT r;
        GetClientRect(Hwnd_, &r);
        // Background first, then the bevel, then the graphic controls, as each covers the one
        // before. Child windows are not painted over, since containers are created with
        // WS_CLIPCHILDREN.
        FillRect(dc, &r, Brush(Control_.Color()));
        if (auto* panel = dynamic_cast<TPanel*>(&Control_); panel && panel->BevelOuter != TBevelCut::None)
          DrawEdge(dc, &r, panel->BevelOuter == TBevelCut::Lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        if (auto* w = dynamic_cast<TWinControl*>(&Control_)) PaintGraphicChildren(*w, dc);
        EndPaint(Hwnd_, &ps);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Default is not called for a form, because DefWindowProcW would destroy the window at once;
      // what closing means is left to Close.
      if (auto* form = dynamic_cast<TForm*>(&Control_)) {
        Application.Guard([&] { form->Close(); });
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // Tells the form which control has the focus, also when a mouse click moved it. The form's
      // own window is left out.
      if (auto* w = dynamic_cast<TWinControl*>(&Control_); w && !dynamic_cast<TForm*>(w))
        if (TForm* f = w->ParentForm()) Application.Guard([&] { f->FocusControl(w); });
      break;
    case WM_CHAR:
      if (auto* edit = dynamic_cast<TEdit*>(&Control_)) {
        std::string ch = Narrow(std::wstring(1, wchar_t(wp)));
        char key = ch.empty() ? '?' : ch[0];
        // The handler may change the key: 0 swallows the character, and another value is typed in
        // its place, so a comma turned into a dot enters a dot.
        Application.Guard([&] { edit->KeyPress(key); });
        if (key == 0) return 0;
        wp = WPARAM(Widen(std::string(1, key))[0]);
      }
      break;
    case WM_DRAWITEM:
      // An owner-drawn header sends this to its parent, the list view, so it arrives at the grid's
      // own peer and needs no reflecting.
      if (auto* grid = dynamic_cast<TCustomDBGrid*>(&Control_);
          grid && reinterpret_cast<DRAWITEMSTRUCT*>(lp)->CtlType == ODT_HEADER) {
        Application.Guard([&] { DrawGridTitle(*grid, *reinterpret_cast<DRAWITEMSTRUCT*>(lp)); });
        return TRUE;
      }
      break;
    case WM_GETDLGCODE:
      // Keeps Tab, Enter and the arrow keys coming to the control where a dialog-style message
      // loop would take them for navigation.
      if (Original_) return Default(msg, wp, lp) | DLGC_WANTALLKEYS;
      break;
    case WM_CONTEXTMENU:
      // Without a menu of the model's own, the default handling keeps an edit's built-in menu and
      // passes the message up from other windows.
      if (Control_.PopupMenu) {
        ShowPopupMenu(*Control_.PopupMenu, Hwnd_, lp);
        return 0;
      }
      break;
    case WM_DPICHANGED:
      if (auto* form = dynamic_cast<TForm*>(&Control_)) {
        const RECT* suggested = reinterpret_cast<const RECT*>(lp);
        // The children take the new dpi first, then PlaceWindow sizes the form from the model. Of
        // the suggested rectangle only the corner is used, which also overrides the centring
        // PlaceWindow may have done.
        Rescale(*form);
        PlaceWindow(*form, Hwnd_);
        SetWindowPos(Hwnd_, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      break;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

// Called on the parent's peer. A speed bar button is recognised by its item property before any
// peer is looked for, because it has none.
void TWindowPeer::OnCommand(HWND child, int code, int) {
  if (TSpeedItem* item = static_cast<TSpeedItem*>(GetPropW(child, kItemProp))) {
    if (code == BN_CLICKED) Application.Guard([&] { if (item->Enabled()) item->Click(); });
    return;
  }
  TWindowPeer* peer = PeerOf(child);
  if (!peer) {
    // The browse button of a file-name edit belongs to the edit's peer.
    for (TControl* c : dynamic_cast<TWinControl&>(Control_).Controls())
      if (auto* p = dynamic_cast<TWindowPeer*>(c->Peer()); p && p->Extra == child) {
        if (auto* fe = dynamic_cast<TFilenameEdit*>(c); fe && code == BN_CLICKED) Application.Guard([&] { fe->ButtonClick(); });
        return;
      }
    return;
  }
  TControl& c = peer->Control();
  // Notification codes have a meaning only within their window class, so the kind of control is
  // settled before the code is compared.
  Application.Guard([&] {
    if (auto* memo = dynamic_cast<TMemo*>(&c)) {
      if (code == EN_CHANGE) memo->TextEdited(Narrow(WindowText(child)));
    } else if (auto* edit = dynamic_cast<TEdit*>(&c)) {
      if (code == EN_CHANGE) edit->TextEdited(Narrow(WindowText(child)));
    } else if (auto* combo = dynamic_cast<TComboBox*>(&c)) {
      if (code == CBN_SELCHANGE) combo->Select(int(SendMessageW(child, CB_GETCURSEL, 0, 0)));
    } else if (code == BN_CLICKED) {
      c.Click();
    }
  });
}

// Runs on the peer of the control that sent the notification; the value returned becomes the
// parent's answer to WM_NOTIFY.
LRESULT TWindowPeer::OnNotify(NMHDR* hdr) {
  if (auto* tabs = dynamic_cast<TCustomTabControl*>(&Control_)) {
    if (hdr->code == TCN_SELCHANGE) Application.Guard([&] { tabs->Select(TabCtrl_GetCurSel(Hwnd_)); });
    return 0;
  }
  auto* grid = dynamic_cast<TCustomDBGrid*>(&Control_);
  if (!grid) return 0;
  switch (hdr->code) {
    // The list view is virtual and stores no text; it asks here for the cells it needs. lstrcpynW
    // counts the terminator, so a buffer of 260 takes at most 259 characters.
    case LVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
      if (info->item.mask & LVIF_TEXT) {
        const std::wstring w = Widen(grid->CellText(info->item.iItem, info->item.iSubItem));
        lstrcpynW(info->item.pszText, w.c_str(), info->item.cchTextMax);
      }
      return 0;
    }
    case LVN_COLUMNCLICK:
      Application.Guard([&] { grid->TitleClick(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem); });
      return 0;
    case LVN_ITEMCHANGED: {
      auto* lv = reinterpret_cast<NMLISTVIEW*>(hdr);
      // Reacts only to a row gaining the selection. When Sync selects the model's current row the
      // numbers are equal, so the change does not come back as SelectRow.
      if ((lv->uChanged & LVIF_STATE) && (lv->uNewState & LVIS_SELECTED) && lv->iItem != grid->Row())
        Application.Guard([&] { grid->SelectRow(lv->iItem); });
      return 0;
    }
    case NM_CUSTOMDRAW: {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
      // Colours for each cell come in three steps: the answer for the whole list asks for items,
      // the answer for an item asks for its cells, and only the cell stage sets colours.
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
      if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        TCellParams p{};
        Application.Guard([&] { p = grid->CellParams(int(cd->nmcd.dwItemSpec), cd->iSubItem); });
        cd->clrText = ToColorRef(p.Font.Color);
        cd->clrTextBk = ToColorRef(p.Background);
        cd->nmcd.uItemState &= ~UINT(CDIS_SELECTED | CDIS_FOCUS);   // our colours show the selection
        return CDRF_NEWFONT;
      }
      return CDRF_DODEFAULT;
    }
    default:
      return 0;
  }
}

// Scales the model's bounds to the window's dpi. A form's bounds give its client area and a place
// on the screen; a child's are relative to its parent.
static void PlaceWindow(TControl& c, HWND h) {
  const int dpi = WindowDpi(h);
  const TRect b = ScaleToDpi(c.Bounds(), dpi);
  if (auto* form = dynamic_cast<TForm*>(&c)) {
    RECT r{0, 0, b.Width, b.Height};
    AdjustFrameForDpi(r, h, dpi);
    int x = c.Left(), y = c.Top();   // a place on the screen, not in the form
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (form->Position == TPosition::ScreenCenter) {
      // In a work area from 0 to 1920 a form 800 wide gets x = 560. Adding the area's own left and
      // top keeps it clear of a taskbar on that side.
      x = work.left + (work.right - work.left - (r.right - r.left)) / 2;
      y = work.top + (work.bottom - work.top - (r.bottom - r.top)) / 2;
    } else {   // a designed place that the scaled form would run off the screen from
      // The lower limit is applied last, so a form larger than the screen keeps its top left
      // corner visible: 2000 wide on 1920 gives min(100, -80) = -80, then max(-80, 0) = 0.
      x = std::max(LONG(std::min(x, int(work.right - (r.right - r.left)))), work.left);
      y = std::max(LONG(std::min(y, int(work.bottom - (r.bottom - r.top)))), work.top);
    }
    SetWindowPos(h, nullptr, x, y, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  int height = b.Height;
  // The height of a drop-down combo box includes its open list; at 144 dpi this adds 300 pixels.
  if (dynamic_cast<TComboBox*>(&c)) height += ScaleToDpi(200, dpi);   // room for the dropped-down list
  int width = b.Width;
  // Leaves a square at the right for the browse button: bounds of 200 by 24 give an edit 176 wide
  // and a button of 24, which Sync places.
  if (dynamic_cast<TFilenameEdit*>(&c)) width -= b.Height;
  MoveWindow(h, b.Left, b.Top, width, height, TRUE);
}

// Builds menu bar, command list and accelerators anew each time, because the ids are positions in
// MenuItems_ and all three must agree.
void TWindowPeer::BuildMenu() {
  auto* form = dynamic_cast<TForm*>(&Control_);
  if (!form) return;
  MenuItems_.clear();
  std::vector<ACCEL> accels;
  // The old menu is kept until SetMenu has put the new one in its place, as SetMenu does not
  // destroy what it replaces.
  HMENU old = Menu_;
  Menu_ = nullptr;
  if (TMainMenu* menu = form->Menu()) {
    Menu_ = CreateMenu();
    // A lambda cannot name itself, so it is handed to itself as the first argument in order to
    // descend into submenus.
    auto fill = [&](auto& self, HMENU into, const TMenuItem& parent) -> void {
      for (TMenuItem* item : parent.Items()) {
        if (!item->Visible()) continue;
        if (item->IsSeparator()) { AppendMenuW(into, MF_SEPARATOR, 0, nullptr); continue; }
        std::string text = item->Caption();
        // The text after the tab is only shown; the key itself works through the accelerator
        // table.
        if (item->ShortCut()) text += "\t" + ShortCutToText(item->ShortCut());
        const UINT grey = item->Enabled() ? 0 : MF_GRAYED;
        if (!item->Items().empty()) {
          HMENU sub = CreatePopupMenu();
          // An item with children becomes a submenu and gets no id. Once appended, the submenu
          // belongs to its parent menu and is destroyed with it.
          self(self, sub, *item);
          AppendMenuW(into, MF_POPUP | grey, UINT_PTR(sub), Widen(text).c_str());
        } else {
          const WORD id = WORD(100 + MenuItems_.size());
          MenuItems_.push_back(item);
          AppendMenuW(into, MF_STRING | grey, id, Widen(text).c_str());
          if (const TShortCut s = item->ShortCut()) {
            // The low byte of a shortcut is the virtual key and the rest are flags: Ctrl+S becomes
            // FVIRTKEY | FCONTROL with key 0x53.
            BYTE virt = FVIRTKEY | ((s & scShift) ? FSHIFT : 0) | ((s & scCtrl) ? FCONTROL : 0) | ((s & scAlt) ? FALT : 0);
            accels.push_back(ACCEL{virt, WORD(s & 0xFF), id});
          }
        }
      }
    };
    fill(fill, Menu_, menu->Items());
  }
  SetMenu(Hwnd_, Menu_);
  if (old) DestroyMenu(old);
  if (Accel) DestroyAcceleratorTable(Accel);
  Accel = accels.empty() ? nullptr : CreateAcceleratorTableW(accels.data(), int(accels.size()));
  // A menu bar takes its height from the client area, so the outer size is worked out again.
  // EnsureWindow also relies on this for a form's first real size, with or without a menu.
  PlaceWindow(Control_, Hwnd_);
}

static HWND CreateChild(TControl& c, HWND parent);

// Sets a flag for its lifetime, then gives it back its former value.
class TBusy {
 public:
  explicit TBusy(bool& flag) : Flag_(flag), Former_(flag) { Flag_ = true; }
  ~TBusy() { Flag_ = Former_; }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  bool& Flag_;
  // Kept because the scopes nest: when an inner one ends, the flag stays set until the outermost
  // is done.
  const bool Former_;
};

// The model's way in. While Sync runs, a window may be half written: a combo box whose list was
// just cleared reports no selection, and without the flag ReadBack would take that for the user's
// choice.
void TWindowPeer::Changed(TChange what) {
  TBusy busy(Busy_);
  Sync(what);
}

// Multi-line edits tell no change of WM_SETTEXT, and no control tells one of a selection set by
// message: the model reads the window's own state whenever it needs it.
void TWindowPeer::ReadBack() {
  if (Busy_ || !IsWindow(Hwnd_)) return;
  // Set here too, so that a model asking for the window's state from within TextEdited or Select
  // does not start another read.
  TBusy busy(Busy_);
  if (auto* memo = dynamic_cast<TMemo*>(&Control_)) {
    memo->TextEdited(Narrow(WindowText(Hwnd_)));
  } else if (auto* edit = dynamic_cast<TEdit*>(&Control_)) {
    edit->TextEdited(Narrow(WindowText(Hwnd_)));
  } else if (auto* combo = dynamic_cast<TComboBox*>(&Control_)) {
    const int shown = int(SendMessageW(Hwnd_, CB_GETCURSEL, 0, 0));
    // Compared first, so that merely reading the state does not count as a new selection.
    if (shown != combo->ItemIndex()) combo->Select(shown);
  }
}

// The switch deals with changes that are handled alike for many kinds of control and returns. The
// rest goes to the chain below, where the first matching class wins, so a derived class has to be
// tested before its base.
void TWindowPeer::Sync(TChange what) {
  TControl& c = Control_;
  HWND h = Hwnd_;
  switch (what) {
    case TChange::Bounds:
      PlaceWindow(c, h);
      if (Extra) {
        const TRect b = ScaleToDpi(c.Bounds(), WindowDpi(h));
        MoveWindow(Extra, b.Right() - b.Height, b.Top, b.Height, b.Height, TRUE);
      }
      return;
    case TChange::Visible:
      // A form's own visibility is not set here. Children are shown with SW_SHOWNA, which does not
      // take the activation away from another window.
      if (!dynamic_cast<TForm*>(&c)) {
        ShowWindow(h, c.ShownInParent() ? SW_SHOWNA : SW_HIDE);
        if (Extra) ShowWindow(Extra, c.ShownInParent() ? SW_SHOWNA : SW_HIDE);
      }
      return;
    case TChange::Enabled:
      EnableWindow(h, c.Enabled());
      if (Extra) EnableWindow(Extra, c.Enabled());
      return;
    case TChange::Font:
      SendMessageW(h, WM_SETFONT, WPARAM(FontHandle(c.Font(), WindowDpi(h))), TRUE);
      if (Extra) SendMessageW(Extra, WM_SETFONT, WPARAM(FontHandle(c.Font(), WindowDpi(h))), TRUE);
      return;
    case TChange::Color:
    case TChange::Picture:
      // No colour is sent to the window; painting it again makes it ask for the current one.
      InvalidateRect(h, nullptr, TRUE);
      return;
    case TChange::Hint:
      if (TForm* f = c.ParentForm()) AddTooltips(*f);
      return;
    case TChange::ReadOnly:
      if (auto* e = dynamic_cast<TEdit*>(&c)) SendMessageW(h, EM_SETREADONLY, e->ReadOnly(), 0);
      if (auto* m = dynamic_cast<TMemo*>(&c)) SendMessageW(h, EM_SETREADONLY, m->ReadOnly(), 0);
      return;
    case TChange::Menu:
      BuildMenu();
      return;
    case TChange::Children:
      if (auto* bar = dynamic_cast<TSpeedBar*>(&c)) {
        for (HWND k = GetWindow(h, GW_CHILD); k;) {
          // The next sibling is read before the button is destroyed, as a destroyed window no
          // longer leads to one. Child windows without an item property are left alone.
          HWND next = GetWindow(k, GW_HWNDNEXT);
          if (GetPropW(k, kItemProp)) { RemovePropW(k, kItemProp); DestroyWindow(k); }
          k = next;
        }
        const int dpi = WindowDpi(h);
        for (TSpeedItem* item : bar->Items()) {
          if (!item->Visible()) continue;
          const TRect b = ScaleToDpi(item->Bounds(), dpi);
          const bool glyph = !item->Glyph.Empty();
          HWND btn = CreateWindowExW(0, L"BUTTON", Widen(glyph ? "" : item->Caption()).c_str(),
                                     WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | (glyph ? BS_BITMAP : 0),
                                     b.Left, b.Top, b.Width, b.Height, h, nullptr, OwnModule(), nullptr);
          // OnCommand, the tooltips and the enabling below all reach the item through this
          // property. It is a plain pointer, so the buttons have to be rebuilt before an item goes
          // away.
          SetPropW(btn, kItemProp, item);
          SendMessageW(btn, WM_SETFONT, WPARAM(FontHandle(bar->Font(), dpi)), FALSE);
          if (glyph) {
            SendMessageW(btn, BM_SETIMAGE, IMAGE_BITMAP, LPARAM(LoadPictureBitmap(item->Glyph, dpi)));
          }
          EnableWindow(btn, item->Enabled());
        }
        // The buttons are new windows, and the tooltip still lists the destroyed ones.
        if (TForm* f = c.ParentForm()) AddTooltips(*f);
      }
      // Controls with a peer are skipped, so the change can be sent again after one is added
      // without making second windows. Each new child does the same for its own children.
      if (auto* w = dynamic_cast<TWinControl*>(&c))
        for (TControl* k : w->Controls())
          if (!k->Peer()) CreateChild(*k, h);
      return;
    default:
      break;
  }
  if (auto* form = dynamic_cast<TForm*>(&c)) {
    if (what == TChange::Text) SetTextIfDiffers(h, form->Caption());
  } else if (auto* memo = dynamic_cast<TMemo*>(&c)) {
    if (what == TChange::Lines || what == TChange::Text) SetTextIfDiffers(h, memo->Text());
  } else if (auto* edit = dynamic_cast<TEdit*>(&c)) {
    if (what == TChange::Text) SetTextIfDiffers(h, edit->Text());
  } else if (auto* combo = dynamic_cast<TComboBox*>(&c)) {
    if (what == TChange::Items) {
      // Clearing the list also drops the selection, which is why the index is sent after Items as
      // well. Neither message causes CBN_SELCHANGE, so nothing returns to the model.
      SendMessageW(h, CB_RESETCONTENT, 0, 0);
      for (const std::string& s : combo->Items().Items()) SendMessageW(h, CB_ADDSTRING, 0, LPARAM(Widen(s).c_str()));
    }
    if (what == TChange::Items || what == TChange::ItemIndex)
      SendMessageW(h, CB_SETCURSEL, WPARAM(combo->ItemIndex()), 0);
  } else if (auto* check = dynamic_cast<TCheckBox*>(&c)) {
    if (what == TChange::Text) SetTextIfDiffers(h, check->Caption());
    // The button style does not tick itself: a click goes to the model, and the mark changes only
    // when the model's state is sent here.
    SendMessageW(h, BM_SETCHECK, check->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  } else if (auto* radio = dynamic_cast<TRadioButton*>(&c)) {
    if (what == TChange::Text) SetTextIfDiffers(h, radio->Caption());
    SendMessageW(h, BM_SETCHECK, radio->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  } else if (auto* button = dynamic_cast<TButtonControl*>(&c)) {
    SetTextIfDiffers(h, button->Caption());
  } else if (auto* sb = dynamic_cast<TSpeedButton*>(&c)) {
    if (sb->Glyph.Empty()) SetTextIfDiffers(h, sb->Caption());
    else SendMessageW(h, BM_SETIMAGE, IMAGE_BITMAP, LPARAM(LoadPictureBitmap(sb->Glyph, WindowDpi(h))));
  } else if (auto* bar = dynamic_cast<TSpeedBar*>(&c)) {
    // Done for any change that gets this far, because an item has no peer that could report its
    // own enabled state.
    for (HWND k = GetWindow(h, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT))
      if (auto* item = static_cast<TSpeedItem*>(GetPropW(k, kItemProp))) EnableWindow(k, item->Enabled());
    if (what == TChange::Hint || what == TChange::Items)
      if (TForm* f = bar->ParentForm()) AddTooltips(*f);
  } else if (auto* tabs = dynamic_cast<TCustomTabControl*>(&c)) {
    if (what == TChange::Tabs) {
      TabCtrl_DeleteAllItems(h);
      for (int i = 0; i < tabs->TabCount(); ++i) {
        std::wstring text = Widen(tabs->TabText(i));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(h, TCM_INSERTITEMW, WPARAM(i), LPARAM(&item));
      }
    }
    // Deleting the tabs loses the selection, so it is set after they are back; this sends no
    // TCN_SELCHANGE. The pages are then shown or hidden to match.
    TabCtrl_SetCurSel(h, tabs->TabIndex());
    for (TControl* k : tabs->Controls())
      if (auto* p = dynamic_cast<TWindowPeer*>(k->Peer())) ShowWindow(p->Hwnd(), k->ShownInParent() ? SW_SHOWNA : SW_HIDE);
  } else if (auto* grid = dynamic_cast<TCustomDBGrid*>(&c)) {
    if (what == TChange::Columns) {
      // Deletes the first column until there is none left and the call fails, then inserts them
      // all in order. ColumnWidths must give at least one width for each column.
      while (ListView_DeleteColumn(h, 0)) {}
      const std::vector<int> widths = grid->ColumnWidths();
      const int dpi = WindowDpi(h);
      for (int i = 0; i < grid->ColumnCount(); ++i) {
        const TColumnEh& col = grid->Columns(i);
        std::wstring title = Widen(col.Title.Caption);
        LVCOLUMNW lc{};
        lc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        lc.fmt = col.Alignment == TAlignment::Center ? LVCFMT_CENTER : col.Alignment == TAlignment::RightJustify ? LVCFMT_RIGHT : LVCFMT_LEFT;
        lc.cx = ScaleToDpi(widths[std::size_t(i)], dpi);
        lc.pszText = title.data();
        SendMessageW(h, LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&lc));
      }
      SyncGridHeader(h, *grid);
    } else if (what == TChange::SortMarkers) {
      SyncGridHeader(h, *grid);
    } else if (what == TChange::Rows || what == TChange::CurrentRow) {
      // Only the number of rows is passed, since the texts are fetched on demand. LVSICF_NOSCROLL
      // keeps the scroll position when the count changes.
      if (what == TChange::Rows) ListView_SetItemCountEx(h, grid->RowCount(), LVSICF_NOSCROLL);
      const int row = grid->Row();
      if (row >= 0) {
        ListView_SetItemState(h, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(h, row, FALSE);
      }
      // The list cannot know that cell contents changed when the count did not, so all visible
      // cells are asked for again.
      InvalidateRect(h, nullptr, FALSE);
    }
  }
}

// A graphic control lives on its parent's surface, so any change repaints the parent. Without a
// parent that has a window there is nothing to do yet.
void TGraphicPeer::Changed(TChange) {
  TWinControl* parent = Control_.Parent();
  auto* pp = parent ? dynamic_cast<TWindowPeer*>(parent->Peer()) : nullptr;
  if (!pp) return;
  InvalidateRect(pp->Hwnd(), nullptr, TRUE);   // the old place as well as the new one
}

// Window class and styles of one control; graphic controls get no window.
static HWND CreateChild(TControl& c, HWND parent) {
  const wchar_t* cls = nullptr;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS, ex = 0;
  // System classes get ControlProc in place of their own procedure; the container class already
  // has ours and turns this off.
  bool subclass = true;
  if (dynamic_cast<TLabel*>(&c) || dynamic_cast<TImage*>(&c) || dynamic_cast<TBevel*>(&c) || dynamic_cast<TPaintBox*>(&c)) {
    c.AttachPeer(std::make_unique<TGraphicPeer>(c));
    return nullptr;
  }
  if (auto* m = dynamic_cast<TMemo*>(&c)) {
    cls = L"EDIT";
    style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;
    // A multi-line edit wraps its lines exactly when it lacks this style.
    if (!m->WordWrap) style |= ES_AUTOHSCROLL;
    if (m->ScrollBars == TScrollStyle::Vertical || m->ScrollBars == TScrollStyle::Both) style |= WS_VSCROLL;
    if (m->ReadOnly()) style |= ES_READONLY;
    ex = WS_EX_CLIENTEDGE;
  } else if (auto* e = dynamic_cast<TEdit*>(&c)) {
    cls = L"EDIT";
    style |= ES_AUTOHSCROLL | WS_TABSTOP | (e->ReadOnly() ? ES_READONLY : 0);
    ex = WS_EX_CLIENTEDGE;
  } else if (dynamic_cast<TComboBox*>(&c)) {
    cls = L"COMBOBOX";
    style |= CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  } else if (auto* b = dynamic_cast<TButton*>(&c)) {
    cls = L"BUTTON";
    style |= (b->Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
  } else if (auto* k = dynamic_cast<TCheckBox*>(&c)) {
    cls = L"BUTTON";
    style |= BS_CHECKBOX | WS_TABSTOP | (k->Alignment == TAlignment::LeftJustify ? BS_LEFTTEXT | BS_RIGHTBUTTON : 0);
  } else if (dynamic_cast<TRadioButton*>(&c)) {
    cls = L"BUTTON";
    style |= BS_RADIOBUTTON | WS_TABSTOP;
  } else if (auto* s = dynamic_cast<TSpeedButton*>(&c)) {
    cls = L"BUTTON";
    style |= BS_PUSHBUTTON | (s->Glyph.Empty() ? 0 : BS_BITMAP);
  } else if (dynamic_cast<TCustomTabControl*>(&c)) {
    cls = WC_TABCONTROLW;
    style |= WS_CLIPCHILDREN | WS_TABSTOP;
  } else if (auto* g = dynamic_cast<TCustomDBGrid*>(&c)) {
    cls = WC_LISTVIEWW;
    // LVS_OWNERDATA makes the list virtual: rows are only counted, and OnNotify supplies text and
    // colours.
    style |= LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | WS_TABSTOP |
             (g->Options.AlwaysShowSelection ? LVS_SHOWSELALWAYS : 0) | (g->Options.Titles ? 0 : LVS_NOCOLUMNHEADER);
    ex = WS_EX_CLIENTEDGE;
  } else if (dynamic_cast<TStatusBar*>(&c)) {
    cls = STATUSCLASSNAMEW;
  } else {
    cls = kContainerClass;
    style |= WS_CLIPCHILDREN;
    if (dynamic_cast<TTabSheet*>(&c)) style |= DS_CONTROL;
    subclass = false;
  }
  // Unscaled for now, because the dpi is asked of a window that must exist first; the Bounds
  // change below sets the real place.
  const TRect r = c.Bounds();
  HWND h = CreateWindowExW(ex, cls, L"", style, r.Left, r.Top, r.Width, r.Height, parent, nullptr,
                           OwnModule(), nullptr);
  // The control stays without a peer, so a later Children change tries again.
  if (!h) return nullptr;
  WNDPROC original = nullptr;
  if (subclass) original = WNDPROC(SetWindowLongPtrW(h, GWLP_WNDPROC, LONG_PTR(&ControlProc)));
  auto peer = std::make_unique<TWindowPeer>(c, h, original);
  TWindowPeer* p = peer.get();
  // The control now owns the peer; p stays valid because only the ownership moved. It is attached
  // before the changes below, which look for peers through their controls.
  c.AttachPeer(std::move(peer));
  if (auto* g = dynamic_cast<TCustomDBGrid*>(&c)) {
    ListView_SetExtendedListViewStyle(h, (g->Options.RowSelect ? LVS_EX_FULLROWSELECT : 0) |
                                             (g->Options.ColLines || g->Options.RowLines ? LVS_EX_GRIDLINES : 0) |
                                             LVS_EX_DOUBLEBUFFER);
  }
  if (dynamic_cast<TFilenameEdit*>(&c)) {
    // Has no peer property, so its clicks reach the parent's OnCommand, which finds the edit by
    // comparing Extra.
    p->Extra = CreateWindowExW(0, L"BUTTON", L"...", WS_CHILD | BS_PUSHBUTTON, r.Right() - r.Height, r.Top, r.Height,
                               r.Height, parent, nullptr, OwnModule(), nullptr);
  }
  SendMessageW(h, WM_SETFONT, WPARAM(FontHandle(c.Font(), WindowDpi(h))), FALSE);
  if (p->Extra) SendMessageW(p->Extra, WM_SETFONT, WPARAM(FontHandle(c.Font(), WindowDpi(h))), FALSE);
  // Brings over what the model held before the window existed. The list serves all kinds of
  // control: a value that means nothing to one has no effect or repeats its state. Columns come
  // before Rows, and Children last.
  for (TChange what : {TChange::Bounds, TChange::Text, TChange::Lines, TChange::Items, TChange::Checked,
                       TChange::Columns, TChange::Rows, TChange::Tabs, TChange::Enabled, TChange::Children})
    p->Changed(what);
  if (auto* w = dynamic_cast<TWinControl*>(&c))
    for (TControl* k : w->Controls())
      if (k->Peer()) p->Changed(TChange::Visible);
  // Created without WS_VISIBLE and shown only now, so it does not appear half filled.
  ShowWindow(h, c.ShownInParent() ? SW_SHOWNA : SW_HIDE);
  if (p->Extra) ShowWindow(p->Extra, c.ShownInParent() ? SW_SHOWNA : SW_HIDE);
  // Needs the pages' windows, which exist only after the Children change: it selects the tab and
  // shows the page that belongs to it.
  if (dynamic_cast<TCustomTabControl*>(&c)) p->Changed(TChange::ActivePage);
  return h;
}

// May be called repeatedly: a form that has its peer just returns the window. A new window is left
// hidden; showing it is up to the caller.
HWND EnsureWindow(TForm& form) {
  if (auto* p = dynamic_cast<TWindowPeer*>(form.Peer())) return p->Hwnd();
  RegisterContainerClass();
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
      // Replaces the style instead of adding to it, as a form without a border must lose the
      // caption and system menu chosen above.
      style = WS_POPUP | WS_CLIPCHILDREN;
      break;
  }
  // The size is a placeholder; the Menu change below places the form properly.
  HWND h = CreateWindowExW(ex, kContainerClass, Widen(form.Caption()).c_str(), style, 0, 0, 100, 100,
                           HWND(Application.OwnerWindow()), nullptr, OwnModule(), nullptr);
  auto peer = std::make_unique<TWindowPeer>(form, h, nullptr);
  TWindowPeer* p = peer.get();
  form.AttachPeer(std::move(peer));
  if (!form.IconResource.empty()) {
    HICON icon = LoadIconW(OwnModule(), Widen(form.IconResource).c_str());
    if (icon) SendMessageW(h, WM_SETICON, ICON_BIG, LPARAM(icon));
  }
  // Each speed bar created meanwhile asks for new tooltips. The flag turns those requests away,
  // and the single call at the end covers the finished form.
  p->Building = true;
  p->Changed(TChange::Menu);
  p->Changed(TChange::Children);
  p->Building = false;
  AddTooltips(form);
  return h;
}

}  // namespace ui
