// Buttons, check boxes, radio buttons and speed buttons: BUTTON windows whose click is the control's.
#include "ui/StdCtrls.h"
#include "ui/win32/PeerKinds.h"
#include "ui/win32/WindowPeer.h"

namespace ui {

namespace {

class TClickPeer : public TWindowPeer {
 public:
  using TWindowPeer::TWindowPeer;
  void Command(HWND, int code) override {
    if (code == BN_CLICKED) Control().Click();
  }
};

class TButtonPeer : public TClickPeer {
 public:
  TButtonPeer(TButton& button, TChildWindow window) : TClickPeer(button, window), FButton(button) {}
  void Sync(TChange what) override {
    if (SyncWindow(what)) return;
    SetTextIfDiffers(Hwnd(), FButton.Caption());
  }

 private:
  TButton& FButton;
};

// Check boxes and radio buttons: the window shows the model's check; a click lets the model decide.
template <class TCheckable>
class TCheckPeer : public TClickPeer {
 public:
  TCheckPeer(TCheckable& check, TChildWindow window) : TClickPeer(check, window), FCheck(check) {}
  void Sync(TChange what) override {
    if (SyncWindow(what)) return;
    if (what == TChange::Text) SetTextIfDiffers(Hwnd(), FCheck.Caption());
    SendMessageW(Hwnd(), BM_SETCHECK, FCheck.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }

 private:
  TCheckable& FCheck;
};

class TSpeedButtonPeer : public TClickPeer {
 public:
  TSpeedButtonPeer(TSpeedButton& button, TChildWindow window) : TClickPeer(button, window), FButton(button) {}
  void Sync(TChange what) override {
    if (SyncWindow(what)) return;
    if (FButton.Glyph.Empty()) SetTextIfDiffers(Hwnd(), FButton.Caption());
    else SendMessageW(Hwnd(), BM_SETIMAGE, IMAGE_BITMAP, LPARAM(LoadPictureBitmap(FButton.Glyph, WindowDpi(Hwnd()))));
  }

 private:
  TSpeedButton& FButton;
};

}  // namespace

void AddButtonPeers(TPeerKinds& kinds) {
  kinds.Add<TButton>([](TButton& button, HWND parent) {
    CreateWindowPeer<TButtonPeer>(button, parent,
                                  {L"BUTTON", DWORD((button.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP)});
  });
  kinds.Add<TCheckBox>([](TCheckBox& check, HWND parent) {
    const DWORD leftText = check.Alignment == TAlignment::LeftJustify ? BS_LEFTTEXT | BS_RIGHTBUTTON : 0;
    CreateWindowPeer<TCheckPeer<TCheckBox>>(check, parent, {L"BUTTON", DWORD(BS_CHECKBOX | WS_TABSTOP | leftText)});
  });
  kinds.Add<TRadioButton>([](TRadioButton& radio, HWND parent) {
    CreateWindowPeer<TCheckPeer<TRadioButton>>(radio, parent, {L"BUTTON", BS_RADIOBUTTON | WS_TABSTOP});
  });
  kinds.Add<TSpeedButton>([](TSpeedButton& button, HWND parent) {
    CreateWindowPeer<TSpeedButtonPeer>(button, parent,
                                       {L"BUTTON", DWORD(BS_PUSHBUTTON | (button.Glyph.Empty() ? 0 : BS_BITMAP))});
  });
}

}  // namespace ui
