/*
 * Runs the application's forms and system dialogs on real Win32 windows once UseWin32Backend has
 * installed the back end. A modal form gets its own message loop, in which key messages pass
 * through PreTranslate before the usual dispatch, and loops nest when one form opens another.
 * OwnerFor picks the window above which a form, message box or file dialog opens, from
 * Application's list of modal forms. TActivationContext stands apart: it keeps a module's manifest
 * active for as long as the object lives.
 */
#include "ui/win32/Win32Backend.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include "ui/Backend.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/win32/Clipboard.h"
#include "ui/win32/FormPeer.h"
#include "ui/win32/HelpPage.h"
#include "ui/win32/ReportPreview.h"

namespace ui {

namespace {

// The newest modal form that has a window wins; Application's owner window is the fallback. With A
// and then B open, OwnerFor(&B) gives A's window, so a form is not made its own owner, and
// OwnerFor(nullptr) gives B's.
HWND OwnerFor(const TForm* except) {
  for (auto it = Application.ModalForms().rbegin(); it != Application.ModalForms().rend(); ++it)
    if (*it != except)
      if (TWindowPeer* p = WindowPeerOf(**it)) return p->Hwnd();
  return HWND(Application.OwnerWindow());
}

// Climbs from the window to its nearest ancestor with a peer, so a part window inside a control
// resolves to that control. Null when there is no peer on the way or it belongs to something other
// than a TWinControl.
TWinControl* ControlOf(HWND h) {
  for (; h; h = GetParent(h))
    if (TWindowPeer* p = PeerOf(h)) return dynamic_cast<TWinControl*>(&p->Control());
  return nullptr;
}

// Keys of the modal form: menu shortcuts (accelerators), the focused control's OnKeyDown, then
// F1, Enter, Esc and Tab. True when the message was used up.
bool PreTranslate(TForm& form, MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  TFormPeer* fp = FormPeerOf(form);
  if (fp && fp->Accel() && TranslateAcceleratorW(fp->Hwnd(), fp->Accel(), &msg)) return true;
  std::uint16_t key = std::uint16_t(msg.wParam);
  const TShiftState shift{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
  bool used = false;
  Application.Guard([&] {
    TWinControl* target = ControlOf(msg.hwnd);
    if (target && target != &form) {
      // A handler uses up the key by setting it to 0; otherwise the value it leaves goes on to the
      // test below.
      target->TWinControl::KeyDown(key, shift);   // row keys stay with the list view itself
      if (key == 0) { used = true; return; }
    }
    const bool dialogKey = key == VK_F1 || key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB;
    used = dialogKey && form.DialogKey(key, shift);
  });
  return used;
}

class TWin32Backend : public TBackend {
 public:
  void RunModal(TForm& form) override {
    HWND h = EnsureWindow(form);
    HWND owner = OwnerFor(&form);
    SetWindowLongPtrW(h, GWLP_HWNDPARENT, LONG_PTR(owner));
    if (auto* p = WindowPeerOf(form)) p->Changed(TChange::Bounds);
    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(h, SW_SHOW);
    SetForegroundWindow(h);
    if (TWinControl* a = form.ActiveControl()) FocusChanged(*a);
    MSG msg;
    for (;;) {
      if (form.ModalResult() != mrNone) {
        bool closes = true;
        Application.Guard([&] { closes = form.CloseModalCheck(); });
        if (closes) break;
      }
      // Idle work runs once before the loop blocks in GetMessageW, and not while messages are
      // waiting.
      if (Application.OnIdle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        const std::function<void()> idle = Application.OnIdle;   // it may replace itself
        Application.Guard(idle);
      }
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got == 0) {                                // WM_QUIT: the outer loop must see it too
        PostQuitMessage(int(msg.wParam));
        form.SetModalResult(mrCancel);
        break;
      }
      if (got < 0) break;
      if (PreTranslate(form, msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (owner) EnableWindow(owner, TRUE);          // before hiding, so the owner gets the activation
    ShowWindow(h, SW_HIDE);
  }
  void ShowForm(TForm& form) override {
    HWND h = EnsureWindow(form);
    if (auto* p = WindowPeerOf(form)) p->Changed(TChange::Bounds);
    ShowWindow(h, SW_SHOW);
  }
  void HideForm(TForm& form) override {
    if (auto* p = WindowPeerOf(form)) ShowWindow(p->Hwnd(), SW_HIDE);
  }
  void PostClose(TForm& form) override { PostMessageW(EnsureWindow(form), WM_CLOSE, 0, 0); }
  void Forget(TForm& form) override { form.DetachPeer(); }
  void ProcessMessages() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // PeekMessageW has taken WM_QUIT off the queue, so it is posted again for the loop outside.
      // Without the return this loop would fetch its own repost forever.
      if (msg.message == WM_QUIT) {
        PostQuitMessage(int(msg.wParam));
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags, TWindowHandle owner) override {
    HWND o = owner ? HWND(owner) : OwnerFor(nullptr);
    return MessageBoxW(o, Widen(text).c_str(), Widen(caption).c_str(), flags | MB_TASKMODAL);
  }
  bool ExecuteDialog(TOpenDialog& d) override {
    // The dialog wants null-separated pairs closed by an empty string: "Text|*.txt" becomes Text,
    // null, *.txt, null, null.
    std::wstring filter = Widen(d.Filter);
    for (wchar_t& ch : filter)
      if (ch == L'|') ch = L'\0';
    filter += L'\0';
    filter += L'\0';
    std::wstring name = Widen(d.FileName);
    // One buffer carries the suggested name in and the chosen path out: MAX_PATH * 4 is 1040
    // characters, zero-filled after the name.
    name.resize(MAX_PATH * 4, L'\0');
    const std::wstring title = Widen(d.Title), ext = Widen(d.DefaultExt), dir = Widen(d.InitialDir);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = OwnerFor(nullptr);
    ofn.lpstrFilter = d.Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = DWORD(d.FilterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = DWORD(name.size());
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | (d.Options.OverwritePrompt ? OFN_OVERWRITEPROMPT : 0) |
                (d.Options.HideReadOnly ? OFN_HIDEREADONLY : 0) | (d.Options.EnableSizing ? OFN_ENABLESIZING : 0) |
                (d.Options.FileMustExist ? OFN_FILEMUSTEXIST : 0) | (d.Options.PathMustExist ? OFN_PATHMUSTEXIST : 0);
    const BOOL ok = d.IsSave() ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!ok) return false;
    d.FileName = Narrow(name.c_str());
    return true;
  }
  void PreviewReport(const TReportLayout& layout, TWindowHandle owner) override {
    ShowReportPreviewWindow(layout, owner ? HWND(owner) : OwnerFor(nullptr));
  }
  void ShowHelp(const std::string& helpFile, int context) override { ShowHelpTopic(OwnerFor(nullptr), helpFile, context); }
  void SetClipboardText(const std::string& text) override { PutTextOnClipboard(OwnerFor(nullptr), text); }
  TWindowHandle Handle(TWinControl& control) override {
    // Asking for a handle makes the whole form's window if need be, so this works before the form
    // is shown.
    TForm* form = control.ParentForm();
    if (form) EnsureWindow(*form);
    auto* p = WindowPeerOf(control);
    return p ? TWindowHandle(p->Hwnd()) : 0;
  }
  void FocusChanged(TWinControl& control) override {
    auto* p = WindowPeerOf(control);
    // SetFocus brings WM_SETFOCUS, which tells the form through FocusTaken; the comparison stops a
    // second round if that leads back here.
    if (p && GetFocus() != p->Hwnd()) SetFocus(p->Hwnd());
  }
};

}  // namespace

void UseWin32Backend() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  Application.SetBackend(std::make_unique<TWin32Backend>());
}

TActivationContext::TActivationContext(void* module, int manifestId) {
  ACTCTXW ctx{};
  ctx.cbSize = sizeof ctx;
  ctx.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
  ctx.hModule = HMODULE(module);
  ctx.lpResourceName = MAKEINTRESOURCEW(manifestId);
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(HMODULE(module), path, MAX_PATH);
  ctx.lpSource = path;
  HANDLE h = CreateActCtxW(&ctx);
  if (h == INVALID_HANDLE_VALUE) return;
  ULONG_PTR cookie = 0;
  if (!ActivateActCtx(h, &cookie)) {
    ReleaseActCtx(h);
    return;
  }
  // Stored after both calls have succeeded; on an earlier return FContext stays null and the
  // destructor has nothing to undo.
  FContext = h;
  FCookie = cookie;
}

TActivationContext::~TActivationContext() {
  if (!FContext) return;
  // Activation is a stack kept per thread, so the object has to be destroyed on the thread that
  // made it, in reverse order of nesting.
  DeactivateActCtx(0, FCookie);
  ReleaseActCtx(FContext);
}

}  // namespace ui
