// Where a form is placed: in the work area of its own monitor, never dragged to the primary one.
// Wine shows one screen, so a second one right of it is told to the back end by routing this
// program's imports of the monitor functions through stand-ins that answer for it.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/ImportTable.h"
#include "tests/support/WindowDriver.h"
#include "ui/Backend.h"
#include "ui/Forms.h"
#include "ui/win32/Win32Backend.h"

using namespace ui;

namespace {

const RECT SecondScreen{1280, 0, 2560, 1024}, SecondWork{1280, 0, 2560, 984};
const HMONITOR Second = reinterpret_cast<HMONITOR>(UINT_PTR(0x5EC0));

decltype(&MonitorFromWindow) RealMonitorFromWindow = nullptr;
decltype(&MonitorFromRect) RealMonitorFromRect = nullptr;
decltype(&GetMonitorInfoW) RealGetMonitorInfoW = nullptr;

bool OnSecond(const RECT& r) { return (r.left + r.right) / 2 >= SecondScreen.left; }

HMONITOR WINAPI SecondFromWindow(HWND window, DWORD flags) {
  RECT r{};
  GetWindowRect(window, &r);
  return OnSecond(r) ? Second : RealMonitorFromWindow(window, flags);
}
HMONITOR WINAPI SecondFromRect(LPCRECT rect, DWORD flags) { return OnSecond(*rect) ? Second : RealMonitorFromRect(rect, flags); }
BOOL WINAPI SecondInfo(HMONITOR monitor, LPMONITORINFO info) {
  if (monitor != Second) return RealGetMonitorInfoW(monitor, info);
  info->rcMonitor = SecondScreen, info->rcWork = SecondWork, info->dwFlags = 0;
  return TRUE;
}

// The program's slots of the three functions point at the stand-ins while it lives.
class TSecondScreen {
 public:
  TSecondScreen() {
    imports::ForEachSlot(GetModuleHandleW(nullptr), [this](const char* library, const std::string& function, void** slot) {
      if (_stricmp(library, "user32.dll") != 0) return;
      if (function == "MonitorFromWindow") Route(slot, RealMonitorFromWindow, reinterpret_cast<void*>(SecondFromWindow));
      if (function == "MonitorFromRect") Route(slot, RealMonitorFromRect, reinterpret_cast<void*>(SecondFromRect));
      if (function == "GetMonitorInfoW") Route(slot, RealGetMonitorInfoW, reinterpret_cast<void*>(SecondInfo));
    });
  }
  ~TSecondScreen() {
    for (const auto& [slot, original] : FRouted) imports::Point(slot, original);
  }
  TSecondScreen(const TSecondScreen&) = delete;
  TSecondScreen& operator=(const TSecondScreen&) = delete;
  std::size_t Routed() const { return FRouted.size(); }

 private:
  template <class TFunction>
  void Route(void** slot, TFunction& real, void* standIn) {
    real = reinterpret_cast<TFunction>(*slot);
    FRouted.emplace_back(slot, *slot);
    imports::Point(slot, standIn);
  }
  std::vector<std::pair<void**, void*>> FRouted;
};

struct TPlacedForm : TForm {
  TPlacedForm(TPosition position, int left, int top) {
    Position = position;
    SetBounds(left, top, 300, 200);
  }
};

RECT WindowRect(TForm& form) {
  RECT r{};
  GetWindowRect(HWND(Application.Backend().Handle(form)), &r);
  return r;
}

TEST(FormPlacement, AFormStaysInTheWorkAreaOfItsOwnMonitor) {
  UseWin32Backend();
  const TSecondScreen second;
  ASSERT_EQ(second.Routed(), 3u);
  // The host's window on the second screen owns the forms.
  const HWND host = CreateWindowExW(0, L"STATIC", L"Хост", WS_OVERLAPPED, 1600, 200, 400, 300, nullptr, nullptr,
                                    nullptr, nullptr);
  Application.SetOwnerWindow(TWindowHandle(host));

  // Centred: in the middle of the host's screen's work area, not of the primary one.
  auto centred = CreateForm<TPlacedForm>(TPosition::ScreenCenter, 0, 0);
  const RECT c = WindowRect(*centred);
  EXPECT_LE(std::abs((c.left + c.right) / 2 - (SecondWork.left + SecondWork.right) / 2), 1) << c.left;
  EXPECT_LE(std::abs((c.top + c.bottom) / 2 - (SecondWork.top + SecondWork.bottom) / 2), 1) << c.top;

  // A designed place that would run off the second screen's work area is pulled back into it.
  auto designed = CreateForm<TPlacedForm>(TPosition::Designed, 2500, 900);
  const RECT d = WindowRect(*designed);
  EXPECT_EQ(d.right, SecondWork.right);
  EXPECT_EQ(d.bottom, SecondWork.bottom);
  EXPECT_GT(d.left, SecondWork.left);

  // Shown on the second screen and changed in size there, a form stays on it.
  bool ran = driver::RunScript({[&] {
                                  HWND h = HWND(Application.Backend().Handle(*designed));
                                  if (!IsWindowVisible(h)) return false;
                                  designed->SetClientSize(400, 250);
                                  const RECT moved = WindowRect(*designed);
                                  EXPECT_EQ(moved.right, SecondWork.right);
                                  EXPECT_EQ(moved.bottom, SecondWork.bottom);
                                  designed->PostClose();
                                  return true;
                                }},
                               [&] { designed->ShowModal(); });
  EXPECT_TRUE(ran);

  // On the primary screen nothing changes: the designed place stands as given.
  auto primary = CreateForm<TPlacedForm>(TPosition::Designed, 100, 80);
  const RECT p = WindowRect(*primary);
  EXPECT_EQ(p.left, 100);
  EXPECT_EQ(p.top, 80);

  Application.SetOwnerWindow(TWindowHandle());
  DestroyWindow(host);
}

}  // namespace
