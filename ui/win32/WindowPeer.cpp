/*
 * Ties controls of the model to their windows and carries traffic both ways. Incoming messages
 * enter through a guarded thunk, which finds the peer in a window property and calls Handle; the
 * kind's Message has first refusal, then the shared cases, then the window class's own procedure.
 * In the other direction, a change of the model arrives in Changed and goes on to Sync and
 * SyncWindow. FBusy is shared by both directions, so that the window is not read back while it is
 * being written. The destructor detaches before it destroys the window, because the property holds
 * a plain pointer to the peer.
 */
#include "ui/win32/WindowPeer.h"

#include <windowsx.h>

#include <vector>

#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/Scaling.h"
#include "ui/win32/FormPeer.h"
#include "ui/win32/PeerKinds.h"

namespace ui {

// TbUiPeer marks a control's own window, TbUiPart an extra window whose commands go to that peer.
static const wchar_t PeerProp[] = L"TbUiPeer";
static const wchar_t PartProp[] = L"TbUiPart";
static const wchar_t ContainerClass[] = L"TbUiWindow";

TWindowPeer* PeerOf(HWND hwnd) { return hwnd ? static_cast<TWindowPeer*>(GetPropW(hwnd, PeerProp)) : nullptr; }
TWindowPeer* PeerOfPart(HWND part) { return part ? static_cast<TWindowPeer*>(GetPropW(part, PartProp)) : nullptr; }
TWindowPeer* WindowPeerOf(const TComponent& component) { return dynamic_cast<TWindowPeer*>(component.Peer()); }

void ShowWindowProcError(std::exception_ptr error) noexcept {
  try {
    Application.HandleException(error);
  } catch (...) {
    // Nothing is left to tell it with.
  }
}

// Every message of every window of ours goes to its peer.
template <bool Container>
static LRESULT Route(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TWindowPeer* peer = PeerOf(h);
  // Creation messages arrive before the peer's constructor has set the property. The container
  // hands them to DefWindowProcW, as a 0 for WM_NCCREATE would make the creation fail.
  if (!peer) return Container ? DefWindowProcW(h, msg, wp, lp) : 0;
  return peer->Handle(msg, wp, lp);
}
static constexpr WNDPROC ContainerProc = GuardedProc<Route<true>>;
static constexpr WNDPROC ControlProc = GuardedProc<Route<false>>;

// The container class is the library's own: registered under its module on first use and
// unregistered when the module is unloaded, so that a later load (perhaps at another address)
// registers it again with a procedure that exists.
class TContainerClass {
 public:
  TContainerClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ContainerProc;
    wc.hInstance = OwnModule();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = ContainerClass;
    RegisterClassExW(&wc);
  }
  ~TContainerClass() { UnregisterClassW(ContainerClass, OwnModule()); }
  TContainerClass(const TContainerClass&) = delete;
  TContainerClass& operator=(const TContainerClass&) = delete;
};

static void RegisterContainerClass() { static const TContainerClass registered; }

// The container class must be registered already, which CreateFormWindow does for the form above.
// The unscaled bounds are provisional; ShowModel places the window for its DPI soon after.
TChildWindow CreateChildWindow(const TControl& c, HWND parent, const TWindowStyle& style) {
  const TRect r = c.Bounds();
  HWND h = CreateWindowExW(style.ExStyle, style.Class ? style.Class : ContainerClass, L"",
                           WS_CHILD | WS_CLIPSIBLINGS | style.Style, r.Left, r.Top, r.Width, r.Height, parent,
                           nullptr, OwnModule(), nullptr);
  if (!h || !style.Class) return {h, nullptr};
  // SetWindowLongPtrW returns the procedure it replaces, which Default later calls for whatever
  // the peer does not use up.
  return {h, WNDPROC(SetWindowLongPtrW(h, GWLP_WNDPROC, LONG_PTR(ControlProc)))};
}

TChildWindow CreateFormWindow(const std::wstring& caption, DWORD style, DWORD exStyle, HWND owner) {
  RegisterContainerClass();
  return {CreateWindowExW(exStyle, ContainerClass, caption.c_str(), style, 0, 0, 100, 100, owner, nullptr,
                          OwnModule(), nullptr),
          nullptr};
}

TWindowPeer::TWindowPeer(TControl& control, TChildWindow window)
    : FControl(control), FHwnd(window.Hwnd), FOriginal(window.Original) {
  SetPropW(FHwnd, PeerProp, this);
}

void TWindowPeer::Detach() {
  if (!FAttached) return;
  FAttached = false;
  // The property goes first, so a message that comes between these calls no longer reaches the
  // peer.
  RemovePropW(FHwnd, PeerProp);
  if (FOriginal) SetWindowLongPtrW(FHwnd, GWLP_WNDPROC, LONG_PTR(FOriginal));
}

TWindowPeer::~TWindowPeer() {
  // A parent that was destroyed has taken this window with it. Otherwise Detach comes first:
  // DestroyWindow sends messages, and the derived part of the object is already gone.
  if (!IsWindow(FHwnd)) return;
  Detach();
  DestroyWindow(FHwnd);
}

void TWindowPeer::AddPart(HWND part) { SetPropW(part, PartProp, this); }

LRESULT TWindowPeer::Default(UINT msg, WPARAM wp, LPARAM lp) {
  return FOriginal ? CallWindowProcW(FOriginal, FHwnd, msg, wp, lp) : DefWindowProcW(FHwnd, msg, wp, lp);
}

std::wstring WindowText(HWND h) {
  // GetWindowTextW counts the closing null in the buffer size but not in its result: for "abc" the
  // buffer is 4 and the string is cut back to 3.
  std::wstring w(std::size_t(GetWindowTextLengthW(h)) + 1, L'\0');
  w.resize(std::size_t(GetWindowTextW(h, w.data(), int(w.size()))));
  return w;
}

void SetTextIfDiffers(HWND h, const std::string& text) {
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
  // Ids count the entries that can be chosen, from 1, because TrackPopupMenu returns 0 when
  // nothing was. With Open, a separator, a hidden item and Copy, Copy has id 2 and is items[1].
  std::vector<TMenuItem*> items;
  for (TMenuItem* item : menu.Items().Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) { AppendMenuW(popup, MF_SEPARATOR, 0, nullptr); continue; }
    items.push_back(item);
    AppendMenuW(popup, MF_STRING | (item->Enabled() ? 0 : MF_GRAYED), items.size(), Widen(item->Caption()).c_str());
  }
  const auto chosen = std::size_t(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, 0, h, nullptr));
  DestroyMenu(popup);
  if (chosen >= 1 && chosen <= items.size()) Application.Guard([&] { if (items[chosen - 1]->Enabled()) items[chosen - 1]->Click(); });
}

LRESULT TWindowPeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  if (const std::optional<LRESULT> own = Message(msg, wp, lp)) return *own;
  switch (msg) {
    case WM_COMMAND:
      // A child's notification goes to the child's peer (or the peer owning that part window);
      // menu commands are the form's.
      if (lp) {
        HWND from = HWND(lp);
        TWindowPeer* target = PeerOf(from);
        if (!target) target = PeerOfPart(from);
        if (target) Application.Guard([&] { target->Command(from, HIWORD(wp)); });
      }
      return 0;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      // Notifications from a window without a peer go to the class's own procedure; a list view,
      // for one, needs those of its header.
      if (TWindowPeer* child = PeerOf(hdr->hwndFrom); child && child != this) return child->Notify(*hdr);
      return Default(msg, wp, lp);
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      TWindowPeer* child = PeerOf(HWND(lp));
      if (!child) return Default(msg, wp, lp);
      const TColor back = child->BackColor(msg);
      SetTextColor(HDC(wp), ToColorRef(child->Control().Font().Color));
      SetBkColor(HDC(wp), ToColorRef(back));
      // The brush fills what the text background does not cover, hence the same colour in both. It
      // belongs to SolidBrush's cache and is not to be deleted here.
      return LRESULT(SolidBrush(back));
    }
    case WM_SETFOCUS:
      // Tells the form, then still goes on to Default, since the class has its own work to do on
      // focus, such as showing a caret.
      FocusTaken();
      break;
    case WM_GETDLGCODE:
      if (FOriginal) return Default(msg, wp, lp) | DLGC_WANTALLKEYS;
      break;
    case WM_CONTEXTMENU:
      if (FControl.PopupMenu) {
        ShowPopupMenu(*FControl.PopupMenu, FHwnd, lp);
        return 0;
      }
      break;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

void TWindowPeer::FocusTaken() {
  if (auto* w = dynamic_cast<TWinControl*>(&FControl))
    if (TForm* f = w->ParentForm()) Application.Guard([&] { f->FocusControl(w); });
}

void TWindowPeer::AddTools(HWND tooltip, HWND form) {
  if (FControl.ShowHint && !FControl.Hint().empty()) AddTool(tooltip, form, FHwnd, FControl.Hint());
}

// Sets a flag for its lifetime, then gives it back its former value.
class TBusy {
 public:
  // Keeping the former value makes nesting work: an inner TBusy puts back true, and the outermost
  // one clears the flag.
  explicit TBusy(bool& flag) : FFlag(flag), FFormer(flag) { FFlag = true; }
  ~TBusy() { FFlag = FFormer; }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  bool& FFlag;
  const bool FFormer;
};

void TWindowPeer::Changed(TChange what) {
  // While this is set ReadBack does nothing, so a half-updated window cannot overwrite the model.
  TBusy busy(FBusy);
  Sync(what);
}

// Multi-line edits tell no change of WM_SETTEXT, and no control tells one of a selection set by
// message: the model reads the window's own state whenever it needs it.
void TWindowPeer::ReadBack() {
  if (FBusy || !IsWindow(FHwnd)) return;
  TBusy busy(FBusy);
  ReadWindow();
}

void TWindowPeer::ShowModel() {
  SendMessageW(FHwnd, WM_SETFONT, WPARAM(FontHandle(FControl.Font(), WindowDpi(FHwnd))), FALSE);
  // Visible comes last, so the window is filled and has its children before it is shown.
  for (TChange what : {TChange::Bounds, TChange::Text, TChange::Lines, TChange::Items, TChange::Checked,
                       TChange::Columns, TChange::Rows, TChange::Tabs, TChange::Enabled, TChange::Children,
                       TChange::Visible})
    Changed(what);
}

void TWindowPeer::Place() {
  const int dpi = WindowDpi(FHwnd);
  const TRect b = Placement(ScaleToDpi(FControl.Bounds(), dpi), dpi);
  MoveWindow(FHwnd, b.Left, b.Top, b.Width, b.Height, TRUE);
}

bool TWindowPeer::SyncWindow(TChange what) {
  switch (what) {
    case TChange::Bounds:
      Place();
      return true;
    case TChange::Visible:
      ShowWindow(FHwnd, FControl.ShownInParent() ? SW_SHOWNA : SW_HIDE);
      return true;
    case TChange::Enabled:
      EnableWindow(FHwnd, FControl.Enabled());
      return true;
    case TChange::Font:
      SendMessageW(FHwnd, WM_SETFONT, WPARAM(FontHandle(FControl.Font(), WindowDpi(FHwnd))), TRUE);
      return true;
    case TChange::Color:
    case TChange::Picture:
      InvalidateRect(FHwnd, nullptr, TRUE);
      return true;
    case TChange::Hint:
      if (TForm* f = FControl.ParentForm()) AddTooltips(*f);
      return true;
    case TChange::Children:
      // Controls that have a peer are left alone, so this can be repeated after each added child.
      if (auto* w = dynamic_cast<TWinControl*>(&FControl))
        for (TControl* k : w->Controls())
          if (!k->Peer()) CreateChild(*k, FHwnd);
      return true;
    default:
      return false;
  }
}

}  // namespace ui
