// The dpi a window is shown at. The per-window functions came with Windows 10 (1607) and are
// missing from older systems and some Wine versions: looked up once, and where they are missing
// the screen's dpi stands in, as a system-aware program sees it.
#include "ui/win32/Peers.h"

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
  return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

int WindowDpi(HWND window) {
  using TGetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
  if (getDpiForWindow && window)
    if (const UINT dpi = getDpiForWindow(window)) return int(dpi);
  return ScreenDpi();
}

void AdjustFrameForDpi(RECT& rect, HWND window, int dpi) {
  using TAdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32Function<TAdjustForDpi>("AdjustWindowRectExForDpi");
  const DWORD style = DWORD(GetWindowLongW(window, GWL_STYLE)), ex = DWORD(GetWindowLongW(window, GWL_EXSTYLE));
  const BOOL menu = GetMenu(window) != nullptr;
  if (!adjustForDpi || !adjustForDpi(&rect, style, menu, ex, UINT(dpi))) AdjustWindowRectEx(&rect, style, menu, ex);
}

}  // namespace ui
