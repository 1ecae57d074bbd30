/*
 * Checks the error box that appears when TFormProj is created in a folder without its tables. The
 * box is modal and holds up the thread creating the form, so a second thread looks for it, notes
 * its caption, text, owner and icon in a TSeenBox and closes it. The expectations run after that
 * thread is joined.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "dialogs/PX_Proj.h"
#include "dialogs/Run.h"
#include "engine/CalcState.h"
#include "tests/support/TempFolder.h"
#include "ui/Forms.h"
#include "ui/win32/Win32Backend.h"

namespace {

// Declared before run, which is bound to it.
TCalcState state;
TRun run{state};

struct TSeenBox {
  std::wstring Caption, Text;
  HWND Owner = nullptr;
  bool ErrorIcon = false;
};

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // TRUE goes on to the next window, FALSE ends the search. The process check keeps boxes of other
  // programs out.
  if (process != GetCurrentProcessId() || !IsWindowVisible(window) || !GetDlgItem(window, 0xFFFF)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The box shows the system's error icon (IDI_HAND, 32513) in one of its icon statics.
BOOL CALLBACK FindErrorIcon(HWND child, LPARAM found) {
  // The type is a masked field of the style, so it is compared as a whole and not tested as a
  // flag.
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

// The calculation object's message through the forms and the Win32 back end: a modal error box
// owned by the host's window (the project form made in a folder without the tables shows one).
TEST(ErrorBox, ModalBoxWithCaptionIconAndOwner) {
  ui::UseWin32Backend();
  const TTempFolder noTables;
  state.strModuleDir = noTables.Dir().string() + "\\";
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  TSeenBox seen;
  std::atomic<bool> closed{false};
  std::thread closer([&] {
    // At most 200 looks 50 ms apart, about ten seconds. If no box comes, seen stays empty and the
    // expectations fail.
    for (int i = 0; i < 200 && !closed; ++i) {
      HWND box = nullptr;
      EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
      // An empty text is taken as a box not ready yet, and the next round looks again.
      if (box && GetDlgItem(box, 0xFFFF) && !TextOf(GetDlgItem(box, 0xFFFF)).empty()) {
        seen = {TextOf(box), TextOf(GetDlgItem(box, 0xFFFF)), GetWindow(box, GW_OWNER), ShowsErrorIcon(box)};
        // Posted rather than sent, so that this thread does not wait for the box to handle it.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        closed = true;
      }
      Sleep(50);
    }
  });
  // Set before the form is created, because the box already appears during creation.
  ui::Application.SetOwnerWindow(ui::TWindowHandle(owner));
  auto form = ui::CreateForm<TFormProj>(run);
  // Stops the search if no box came. After the join seen can be read without a lock.
  closed = true;
  closer.join();
  EXPECT_FALSE(form->TablesFound());
  form.reset();
  ui::Application.SetOwnerWindow(0);
  DestroyWindow(owner);
  EXPECT_EQ(seen.Caption, L"\u041E\u0448\u0438\u0431\u043A\u0430");   // "Ошибка"
  EXPECT_EQ(seen.Text.rfind(L"\u0412 \u043F\u0430\u043F\u043A\u0435 ", 0), 0u);   // "В папке "
  EXPECT_NE(seen.Text.find(L"torv_b21.dbf"), std::wstring::npos);
  EXPECT_EQ(seen.Owner, owner);
  EXPECT_TRUE(seen.ErrorIcon);
}

}  // namespace
