/*
 * Raises a real modal message box and inspects it from a second thread, because the call that
 * shows the box blocks until someone dismisses it. The second thread polls the top-level windows
 * for a visible box of this process, copies what it shows into one shared record and then presses
 * OK by a posted message. The main thread joins it before comparing, so the record is no longer
 * being written when it is read.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "engine/ErrorMessage.h"

namespace {

struct TSeenBox {
  std::wstring Caption, Text;
  HWND Owner = nullptr;
  bool ErrorIcon = false;
};

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // 0xFFFF is the id a message box gives its text control; asking for it passes over the owner
  // window, which is also never made visible.
  if (process != GetCurrentProcessId() || !IsWindowVisible(window) || !GetDlgItem(window, 0xFFFF)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The box shows the system's error icon (IDI_HAND, 32513) in one of its icon statics.
BOOL CALLBACK FindErrorIcon(HWND child, LPARAM found) {
  const bool iconStatic = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
  if (iconStatic && reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == LoadIconW(nullptr, MAKEINTRESOURCEW(32513))) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

bool ShowsErrorIcon(HWND box) {
  bool found = false;
  EnumChildWindows(box, FindErrorIcon, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring TextOf(HWND window) {
  wchar_t buffer[1024] = {};
  GetWindowTextW(window, buffer, 1024);
  return buffer;
}

// With no handler installed, the message is a modal error box owned by the given window.
TEST(ErrorBox, ModalBoxWithCaptionIconAndOwner) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  TSeenBox seen;
  std::atomic<bool> closed{false};
  std::thread closer([&] {
    // At most 200 polls 50 ms apart, about ten seconds, so a box that does not appear cannot hang
    // the thread.
    for (int i = 0; i < 200 && !closed; ++i) {
      HWND box = nullptr;
      EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
      if (box && GetDlgItem(box, 0xFFFF) && !TextOf(GetDlgItem(box, 0xFFFF)).empty()) {
        seen = {TextOf(box), TextOf(GetDlgItem(box, 0xFFFF)), GetWindow(box, GW_OWNER), ShowsErrorIcon(box)};
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        closed = true;
      }
      Sleep(50);
    }
  });
  ShowErrorMessage(reinterpret_cast<TOwnerWindow>(owner), "Значение вне интервала.");
  // Ends the polling when the call returned without the thread having found a box.
  closed = true;
  closer.join();
  DestroyWindow(owner);
  EXPECT_EQ(seen.Caption, L"\u041E\u0448\u0438\u0431\u043A\u0430");   // "Ошибка"
  EXPECT_EQ(seen.Text, L"\u0417\u043D\u0430\u0447\u0435\u043D\u0438\u0435 \u0432\u043D\u0435 "
                       L"\u0438\u043D\u0442\u0435\u0440\u0432\u0430\u043B\u0430.");
  EXPECT_EQ(seen.Owner, owner);
  EXPECT_TRUE(seen.ErrorIcon);
}

}  // namespace
