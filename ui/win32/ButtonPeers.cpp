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

// Under Wine the common controls' button makes a copy of the picture at every BM_SETIMAGE and
// frees only the last one: the same picture set again at every model change cost a copy each
// time, run after run.
void SetImageIfDiffers(HWND button, HBITMAP picture) {
  if (HBITMAP(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0)) != picture)
    SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture));
}

class TSpeedButtonPeer : public TClickPeer {
 public:
  TSpeedButtonPeer(TSpeedButton& button, TChildWindow window) : TClickPeer(button, window), FButton(button) {}
  void Sync(TChange what) override {
    if (SyncWindow(what)) return;
    if (FButton.Glyph.Empty()) SetTextIfDiffers(Hwnd(), FButton.Caption());
    else SetImageIfDiffers(Hwnd(), LoadPictureBitmap(FButton.Glyph, WindowDpi(Hwnd())));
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
