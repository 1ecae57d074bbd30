// The hints of a form's controls: one tooltip window per form, a tool per control with a hint.
#include <windows.h>
#include <commctrl.h>

#include "ui/Forms.h"
#include "ui/Scaling.h"
#include "ui/win32/FormPeer.h"
#include "ui/win32/Gdi.h"

namespace ui {

namespace {
constexpr int MaxTipWidth = 600;   // at 96 dpi; wider lines wrap
}  // namespace

void AddTool(HWND tooltip, HWND form, HWND tool, const std::string& hint) {
  std::wstring text = Widen(hint);
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = form;
  ti.uId = UINT_PTR(tool);
  ti.lpszText = text.data();
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, LPARAM(&ti));
}

static void AddToolsOf(HWND tooltip, HWND form, TWinControl& parent) {
  for (TControl* c : parent.Controls()) {
    TWindowPeer* p = WindowPeerOf(*c);
    if (!p) continue;
    p->AddTools(tooltip, form);
    if (auto* w = dynamic_cast<TWinControl*>(c)) AddToolsOf(tooltip, form, *w);
  }
}

void TFormPeer::AddTooltips() {
  if (FBuilding) return;   // made once, when every window of the form exists
  if (FTooltip) DestroyWindow(FTooltip);
  FTooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                             Hwnd(), nullptr, OwnModule(), nullptr);
  // A hint of several lines breaks at its CR LF (a tooltip without a width shows one line).
  SendMessageW(FTooltip, TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(MaxTipWidth, WindowDpi(Hwnd())));
  AddToolsOf(FTooltip, Hwnd(), FForm);
}

void AddTooltips(TForm& form) {
  if (TFormPeer* p = FormPeerOf(form)) p->AddTooltips();
}

}  // namespace ui
