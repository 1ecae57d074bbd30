// The back end's one guarded thunk, in real windows under Wine with the headless back end taking the
// message boxes: an error thrown in a window procedure's handler never reaches the system, the
// engineer is told through the application's message box, and a paint that throws still frees its
// off-screen DC and bitmap.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "ui/Forms.h"
#include "ui/MessageBox.h"
#include "ui/headless/Headless.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/WindowPeer.h"

namespace {

constexpr UINT ThrowNow = WM_APP + 1, Answer = WM_APP + 2;
HDC gPaintedDC = nullptr;          // the memory DC the last paint got
HGDIOBJ gPaintedBitmap = nullptr;  // and the bitmap selected in it
int gPaints = 0;

LRESULT Handler(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case ThrowNow: throw std::runtime_error("Ошибка обработчика");
    case Answer: return 42;
    case WM_PAINT:
      ui::PaintBuffered(h, [](HDC dc, const RECT& client) {
        ++gPaints;
        gPaintedDC = dc;
        gPaintedBitmap = GetCurrentObject(dc, OBJ_BITMAP);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        throw std::runtime_error("Ошибка рисования");
      });
      return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

class GuardedProc : public ::testing::Test {
 protected:
  void SetUp() override {
    headless = &ui::UseHeadless();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ui::GuardedProc<Handler>;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TbGuardedTest";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    window = CreateWindowExW(0, L"TbGuardedTest", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                             nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    DestroyWindow(window);
    UnregisterClassW(L"TbGuardedTest", GetModuleHandleW(nullptr));
  }

  ui::THeadless* headless = nullptr;
  HWND window = nullptr;
};

TEST_F(GuardedProc, AThrowingHandlerIsToldAndTheWindowGoesOn) {
  EXPECT_EQ(SendMessageW(window, ThrowNow, 0, 0), 0);
  ASSERT_EQ(headless->Messages.size(), 1u);
  EXPECT_EQ(headless->Messages[0].Text, "Ошибка обработчика");
  EXPECT_EQ(headless->Messages[0].Caption, ui::Application.Title);
  EXPECT_EQ(headless->Messages[0].Flags, ui::mbOk | ui::mbIconError);
  EXPECT_EQ(SendMessageW(window, Answer, 0, 0), 42) << "the window still answers";
  EXPECT_EQ(SendMessageW(window, ThrowNow, 0, 0), 0);
  EXPECT_EQ(headless->Messages.size(), 2u);
}

TEST_F(GuardedProc, APaintThatThrowsFreesItsDCAndBitmap) {
  for (int round = 1; round <= 3; ++round) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);   // WM_PAINT now, through the thunk
    ASSERT_EQ(gPaints, round) << "the window was painted";
    EXPECT_EQ(GetObjectType(gPaintedDC), 0u) << "the memory DC is deleted";
    EXPECT_EQ(GetObjectType(gPaintedBitmap), 0u) << "the bitmap is deleted";
  }
  ASSERT_EQ(headless->Messages.size(), 3u);
  EXPECT_EQ(headless->Messages[2].Text, "Ошибка рисования");
}

}  // namespace
