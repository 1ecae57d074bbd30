// Edits (with the browse button of a file-name edit) and memos: EDIT windows whose text the model
// reads back whenever it needs it.
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/Scaling.h"
#include "ui/StdCtrls.h"
#include "ui/win32/PeerKinds.h"
#include "ui/win32/WindowPeer.h"

namespace ui {

namespace {

class TEditPeer : public TWindowPeer {
 public:
  TEditPeer(TEdit& edit, TChildWindow window) : TWindowPeer(edit, window), FEdit(edit) {}
  void Sync(TChange what) override {
    if (SyncWindow(what)) return;
    if (what == TChange::ReadOnly) SendMessageW(Hwnd(), EM_SETREADONLY, FEdit.ReadOnly(), 0);
    if (what == TChange::Text) SetTextIfDiffers(Hwnd(), FEdit.Text());
  }
  void ReadWindow() override { FEdit.TextEdited(Narrow(WindowText(Hwnd()))); }
  void Command(HWND from, int code) override {
    if (code == EN_CHANGE) FEdit.TextEdited(Narrow(WindowText(from)));
  }
  // Each typed character goes through the control's key filter, which may change or refuse it.
  std::optional<LRESULT> Message(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg != WM_CHAR) return std::nullopt;
    // The filters look at single-byte keys: any other character comes to them as one byte above
    // ASCII, and goes on as typed unless refused.
    const char given = wp < 0x80 ? char(wp) : '\x80';
    char key = given;
    Application.Guard([&] { FEdit.KeyPress(key); });
    if (key == 0) return 0;
    return Default(msg, key == given ? wp : WPARAM(static_cast<unsigned char>(key)), lp);
  }
  // A read-only edit asks with WM_CTLCOLORSTATIC: it looks like one that cannot be typed in.
  TColor BackColor(UINT ctlColorMsg) const override {
    return ctlColorMsg == WM_CTLCOLORSTATIC ? clBtnFace : FEdit.Color();
  }

 private:
  TEdit& FEdit;
};

// The browse button stands at the right end of the edit's place, as a square.
class TFilenameEditPeer : public TEditPeer {
 public:
  TFilenameEditPeer(TFilenameEdit& edit, TChildWindow window) : TEditPeer(edit, window), FFileEdit(edit) {
    const TRect r = edit.Bounds();
    // The button is a sibling of the edit, not its child, so Windows does not move, show, enable
    // or destroy it along with the edit; Sync and the destructor do that. Without WS_VISIBLE it
    // stays hidden until Sync shows it.
    FButton = CreateWindowExW(0, L"BUTTON", L"...", WS_CHILD | BS_PUSHBUTTON, r.Right() - r.Height, r.Top, r.Height,
                              r.Height, GetParent(Hwnd()), nullptr, OwnModule(), nullptr);
    AddPart(FButton);
    SendMessageW(FButton, WM_SETFONT, WPARAM(FontHandle(edit.Font(), WindowDpi(Hwnd()))), FALSE);
  }
  ~TFilenameEditPeer() override {
    // When the edit's window no longer exists, the cleanup is skipped.
    if (!IsWindow(Hwnd())) return;
    Detach();
    DestroyWindow(FButton);
  }
  void Sync(TChange what) override {
    TEditPeer::Sync(what);
    switch (what) {
      case TChange::Bounds: {
        // The model's whole place, not the narrowed edit window, gives the button's position. With
        // Left 10, Width 200 and Height 20 at the design dpi, the button starts at 190 and the
        // edit keeps 180 pixels.
        const TRect b = ScaleToDpi(FFileEdit.Bounds(), WindowDpi(Hwnd()));
        MoveWindow(FButton, b.Right() - b.Height, b.Top, b.Height, b.Height, TRUE);
        break;
      }
      case TChange::Visible:
        // SW_SHOWNA shows the button without activating it, so the focus stays where it is.
        ShowWindow(FButton, FFileEdit.ShownInParent() ? SW_SHOWNA : SW_HIDE);
        break;
      case TChange::Enabled:
        EnableWindow(FButton, FFileEdit.Enabled());
        break;
      case TChange::Font:
        SendMessageW(FButton, WM_SETFONT, WPARAM(FontHandle(FFileEdit.Font(), WindowDpi(Hwnd()))), TRUE);
        break;
      default:
        break;
    }
  }
  void Command(HWND from, int code) override {
    // Edit and button both report here; the sending window decides whether the code is an edit's
    // or a button's.
    if (from != FButton) return TEditPeer::Command(from, code);
    if (code == BN_CLICKED) FFileEdit.ButtonClick();
  }

 protected:
  TRect Placement(TRect scaled, int) const override {
    scaled.Width -= scaled.Height;   // the button's room
    return scaled;
  }

 private:
  TFilenameEdit& FFileEdit;
  HWND FButton = nullptr;
};

class TMemoPeer : public TWindowPeer {
 public:
  TMemoPeer(TMemo& memo, TChildWindow window) : TWindowPeer(memo, window), FMemo(memo) {
    // With MaxLength 0 or less the window keeps the system's own limit.
    if (memo.MaxLength > 0) SendMessageW(Hwnd(), EM_SETLIMITTEXT, WPARAM(memo.MaxLength), 0);
  }
  void Sync(TChange what) override {
    if (SyncWindow(what)) return;
    if (what == TChange::ReadOnly) SendMessageW(Hwnd(), EM_SETREADONLY, FMemo.ReadOnly(), 0);
    // The lines and the whole text are one string to the window, so either change writes it all.
    if (what == TChange::Lines || what == TChange::Text) SetTextIfDiffers(Hwnd(), FMemo.Text());
  }
  void ReadWindow() override { FMemo.TextEdited(Narrow(WindowText(Hwnd()))); }
  void Command(HWND from, int code) override {
    if (code == EN_CHANGE) FMemo.TextEdited(Narrow(WindowText(from)));
  }

 private:
  TMemo& FMemo;
};

// The read-only state at creation goes into the style; later changes arrive through Sync as
// EM_SETREADONLY.
TWindowStyle EditStyle(const TEdit& edit) {
  return {L"EDIT", DWORD(ES_AUTOHSCROLL | WS_TABSTOP | (edit.ReadOnly() ? ES_READONLY : 0)), WS_EX_CLIENTEDGE};
}

TWindowStyle MemoStyle(const TMemo& memo) {
  // ES_WANTRETURN lets Enter start a new line instead of pressing a dialog's default button.
  DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;
  // A multi-line edit wraps at its width unless it may scroll sideways, so this bit turns wrapping
  // off.
  if (!memo.WordWrap) style |= ES_AUTOHSCROLL;
  if (memo.ScrollBars == TScrollStyle::Vertical || memo.ScrollBars == TScrollStyle::Both) style |= WS_VSCROLL;
  if (memo.ReadOnly()) style |= ES_READONLY;
  return {L"EDIT", style, WS_EX_CLIENTEDGE};
}

}  // namespace

void AddEditPeers(TPeerKinds& kinds) {
  // A file-name edit is also a TEdit; its own entry gives it the peer with the browse button.
  kinds.Add<TFilenameEdit>([](TFilenameEdit& edit, HWND parent) {
    CreateWindowPeer<TFilenameEditPeer>(edit, parent, EditStyle(edit));
  });
  kinds.Add<TEdit>([](TEdit& edit, HWND parent) { CreateWindowPeer<TEditPeer>(edit, parent, EditStyle(edit)); });
  kinds.Add<TMemo>([](TMemo& memo, HWND parent) { CreateWindowPeer<TMemoPeer>(memo, parent, MemoStyle(memo)); });
}

}  // namespace ui
