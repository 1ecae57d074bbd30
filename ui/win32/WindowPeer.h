#pragma once
// The Win32 counterpart of a windowed control: what every window of ours does, and the part each
// kind of control adds (its own peer class, see ui/win32/PeerKinds.h). Every message of every
// window goes through one thunk to its peer.
#include <windows.h>

#include <exception>
#include <optional>
#include <string>

#include "ui/Component.h"
#include "ui/Control.h"
#include "ui/win32/Gdi.h"

namespace ui {

// An error that a window procedure's handler threw, told to the engineer as the application tells
// any (Application.HandleException); nothing of it escapes.
void ShowWindowProcError(std::exception_ptr error) noexcept;

// The one guarded thunk: every window procedure of the back end is Handle behind it (the peers'
// thunk, the grid header's subclass, the report preview's frame and page), so that no exception
// ever leaves a window procedure into the system, which cannot unwind through its own frames. A
// message whose handler threw gives 0.
using TMessageHandler = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
template <TMessageHandler Handle>
LRESULT CALLBACK GuardedProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  try {
    return Handle(h, msg, wp, lp);
  } catch (...) {
    ShowWindowProcError(std::current_exception());
    return 0;
  }
}

// How a kind's window is made. A null class is our own container class, whose procedure is the
// thunk itself; a window of any other class gets the thunk in front of its class's procedure.
struct TWindowStyle {
  const wchar_t* Class = nullptr;
  DWORD Style = 0, ExStyle = 0;
};

// A window just made for a control: Original is its class's procedure, behind the thunk.
struct TChildWindow {
  HWND Hwnd = nullptr;
  WNDPROC Original = nullptr;
};

class TWindowPeer : public TPeer {
 public:
  TWindowPeer(TControl& control, TChildWindow window);
  ~TWindowPeer() override;
  void Changed(TChange what) final;
  void ReadBack() final;
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);   // from the thunk
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);
  TControl& Control() const { return FControl; }
  HWND Hwnd() const { return FHwnd; }

  // Font, the model's whole state, then the visibility: once, after the peer is attached.
  void ShowModel();

  // What the kind adds. Sync shows a change of the model; a kind first lets SyncWindow take the
  // changes every window shows alike.
  virtual void Sync(TChange what) { SyncWindow(what); }
  virtual void ReadWindow() {}                             // the window's own state into the model
  virtual void Command(HWND /*from*/, int /*code*/) {}     // WM_COMMAND from the window or a part of it
  virtual LRESULT Notify(NMHDR& /*hdr*/) { return 0; }     // WM_NOTIFY from the window
  // The kind's own messages, before those every window handles; nullopt: not one of them.
  virtual std::optional<LRESULT> Message(UINT /*msg*/, WPARAM /*wp*/, LPARAM /*lp*/) { return std::nullopt; }
  // The background its parent paints it on (WM_CTLCOLOR... of that message).
  virtual TColor BackColor(UINT /*ctlColorMsg*/) const { return FControl.Color(); }
  virtual void FocusTaken();                               // the window got the input focus
  virtual void AddTools(HWND tooltip, HWND form);          // the hints shown over the window

 protected:
  // Place, visibility, enablement, font, colour, hint and children; true when `what` was one of them.
  bool SyncWindow(TChange what);
  virtual TRect Placement(TRect scaled, int /*dpi*/) const { return scaled; }
  void Place();
  void Detach();                                           // our procedure and property off the window
  void AddPart(HWND part);                                 // a window of the peer's own: its commands come here

 private:
  TControl& FControl;
  HWND FHwnd;
  WNDPROC FOriginal;
  bool FAttached = true;
  bool FBusy = false;                     // writing the model to the window, or reading it back
};

TWindowPeer* PeerOf(HWND hwnd);
TWindowPeer* PeerOfPart(HWND part);       // the peer a part window belongs to
TWindowPeer* WindowPeerOf(const TComponent& component);   // null: no window (yet), or a graphic control

// The window of a child control, made with the kind's style.
TChildWindow CreateChildWindow(const TControl& control, HWND parent, const TWindowStyle& style);
// The window of a form: our container class.
TChildWindow CreateFormWindow(const std::wstring& caption, DWORD style, DWORD exStyle, HWND owner);

// Makes the window and the peer of one control, attaches the peer and shows the model in it.
template <class TKindPeer, class TKind>
void CreateWindowPeer(TKind& control, HWND parent, const TWindowStyle& style) {
  const TChildWindow window = CreateChildWindow(control, parent, style);
  if (!window.Hwnd) return;
  auto peer = std::make_unique<TKindPeer>(control, window);
  TKindPeer& shown = *peer;
  control.AttachPeer(std::move(peer));
  shown.ShowModel();
}

// Sets the text when it differs from the window's (no flicker, no needless change notification).
void SetTextIfDiffers(HWND h, const std::string& text);
std::wstring WindowText(HWND h);

}  // namespace ui
