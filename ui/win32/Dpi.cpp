// The dpi a window is shown at, and the screen a form stands on. The per-window functions came
// with Windows 10 (1607) and are missing from older systems and some Wine versions: looked up
// once, and where they are missing the screen's dpi stands in, as a system-aware program sees it.
#include "ui/win32/Gdi.h"

#include "ui/Scaling.h"

namespace ui {

namespace {

template <class TFunction>
TFunction User32Function(const char* name) {
  return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : DesignDpi;
}

constexpr wchar_t ToldDpiProp[] = L"TbToldDpi";

}  // namespace

// The dpi a form was told last comes first: the message that tells it may come before the system
// answers the new dpi for the window, and the whole form must take one dpi.
int WindowDpi(HWND window) {
  if (window)
    if (HWND form = GetAncestor(window, GA_ROOT))
      if (const auto told = reinterpret_cast<UINT_PTR>(GetPropW(form, ToldDpiProp))) return int(told);
  using TGetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
  if (getDpiForWindow && window)
    if (const UINT dpi = getDpiForWindow(window)) return int(dpi);
  return ScreenDpi();
}

void TellFormDpi(HWND form, int dpi) { SetPropW(form, ToldDpiProp, reinterpret_cast<HANDLE>(UINT_PTR(dpi))); }
void ForgetFormDpi(HWND form) { RemovePropW(form, ToldDpiProp); }

namespace {

// The monitor a form belongs to: the one it stands on once shown; before, the one of its place,
// or, centred, the one of its owner (the host's screen).
HMONITOR FormMonitor(HWND form, const RECT& place, bool centred) {
  if (IsWindowVisible(form)) return MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST);
  if (!centred) return MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST);
  const HWND owner = GetWindow(form, GW_OWNER);
  return MonitorFromWindow(owner ? owner : form, MONITOR_DEFAULTTONEAREST);
}

}  // namespace

RECT FormWorkArea(HWND form, const RECT& place, bool centred) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(FormMonitor(form, place, centred), &info)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  return info.rcWork;
}

void AdjustFrameForDpi(RECT& rect, HWND window, int dpi) {
  using TAdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32Function<TAdjustForDpi>("AdjustWindowRectExForDpi");
  const DWORD style = DWORD(GetWindowLongW(window, GWL_STYLE)), ex = DWORD(GetWindowLongW(window, GWL_EXSTYLE));
  const BOOL menu = GetMenu(window) != nullptr;
  if (!adjustForDpi || !adjustForDpi(&rect, style, menu, ex, UINT(dpi))) AdjustWindowRectEx(&rect, style, menu, ex);
}

}  // namespace ui
