// The variant table in real windows under Wine: the list shown, header clicks sorting with a single
// arrow, a finish whose exchange file cannot be written (the real error box, the table stays open).
// Screenshots: resprojcalc_table.bmp, resprojcalc_sorted.bmp in the build tree.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "dialogs/PX_Proj.h"
#include "dialogs/PX_ResProjCalc.h"
#include "engine/CalcState.h"
#include "engine/clsToothedBelt.h"
#include "host/PX_Main.h"
#include "ui/Backend.h"
#include "ui/win32/Win32Backend.h"

namespace {

// Runs the real form in its modal loop while a timer plays a script of steps against it, one step
// per tick. The steps act on the window and only store what they see in local variables; the
// expectations are checked after the loop has ended. gSteps and gNext are global because a plain
// timer callback has no place for a capture, and both must be set before the timer starts.
std::vector<std::function<void()>> gSteps;
std::size_t gNext = 0;
// Steps run inside whatever message loop is dispatching, the form's or a message box's. The step
// that triggers the error therefore posts its click: had it sent it, the call would stay inside
// the box's loop with busy set, and the step that closes the box could not run.
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  static bool busy = false;                 // a step may open a message box: its loop runs timers too
  if (busy || gNext >= gSteps.size()) return;
  busy = true;
  // The index moves on before the step runs, so each step is tried once, whether or not it finds
  // what it looks for.
  std::function<void()> step = gSteps[gNext++];
  step();
  busy = false;
}

HWND Wnd(ui::TWinControl& c) { return HWND(ui::Application.Backend().Handle(c)); }

std::wstring CellText(HWND lv, int row, int col) {
  wchar_t buf[64] = {};
  LVITEMW item{};
  item.iSubItem = col;
  item.pszText = buf;
  item.cchTextMax = 64;
  SendMessageW(lv, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
  return buf;
}

// The arrow of each header item: 1 up, -1 down, 0 none.
std::vector<int> HeaderArrows(HWND lv) {
  HWND header = ListView_GetHeader(lv);
  std::vector<int> arrows;
  for (int i = 0; i < Header_GetItemCount(header); ++i) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, i, &item);
    // The up flag is tested first; a header item with neither flag gives 0.
    arrows.push_back(item.fmt & HDF_SORTUP ? 1 : item.fmt & HDF_SORTDOWN ? -1 : 0);
  }
  return arrows;
}

void ClickHeader(HWND lv, int column) {
  HWND header = ListView_GetHeader(lv);
  RECT r;
  Header_GetItemRect(header, column, &r);
  // The rectangle is in the header's client coordinates, as mouse messages expect. The middle of
  // the title keeps clear of the column edges, where a press would start a resize.
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(header, WM_LBUTTONUP, 0, at);
}

// The speed bar's buttons from the top down.
std::vector<HWND> SpeedButtons(HWND bar) {
  std::vector<HWND> buttons;
  for (HWND k = GetWindow(bar, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT)) buttons.push_back(k);
  // Child windows are enumerated in z-order, which need not match their positions. Sorting by the
  // top edge makes index 3 the fourth button down.
  std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.top < rb.top;
  });
  return buttons;
}

void SaveScreenshot(HWND form, const char* path) {
  // The pixels are copied from the screen, so the form and its children must be repainted at once,
  // without waiting for the message loop.
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT r;
  GetWindowRect(form, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih; ih.biWidth = w; ih.biHeight = h; ih.biPlanes = 1; ih.biBitCount = 24;
  // Each BMP row is padded to a multiple of 4 bytes: a width of 5 takes 15 bytes of colour and 16
  // of storage.
  std::vector<char> pixels(std::size_t(((w * 3 + 3) & ~3) * h));
  GetDIBits(mem, bmp, 0, UINT(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&ih), DIB_RGB_COLORS);
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = DWORD(fh.bfOffBits + pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&ih), sizeof ih);
  out.write(pixels.data(), std::streamsize(pixels.size()));
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

}  // namespace

TEST(ResProjCalcWin32, TableSortAndAFailedFinish) {
  ui::UseWin32Backend();
  strModuleDir = std::filesystem::current_path().string() + "\\";
  auto mainForm = ui::CreateForm<TMainForm>();
  MainForm = mainForm.get();
  auto formProj = ui::CreateForm<TFormProj>();
  FormProj = formProj.get();
  ASSERT_NE(ToothedBelt, nullptr);
  // 2.2 kW at 1450 rpm, module 4, ratio 2.5, 20 teeth: 24 belts from 63 to 250 teeth.
  reP1 = 2.2, reW1 = 1450, reU = 2.5, inZ1 = 20, reKd = 1.4, inBeltType = 1, reM = 4;
  ToothedBelt->SetInputData({0, TablesDirOf(strModuleDir), 1, 2.2, 1450, 2.5, 4, 20, 0, 0, 1.4});
  ToothedBelt->LoadDriveParams();
  // The folder is not there, so opening the exchange file for writing fails.
  const std::string unwritable = strModuleDir + "no_such_folder\\toothedbelt.tas";
  MainForm->FExchangeFileName = unwritable;

  auto form = ui::CreateForm<TFormResProjCalc>();
  TFormResProjCalc& f = *form;
  int rows = 0;
  std::wstring first, sortedFirst, restoredFirst, errorText, caption;
  std::vector<int> arrowsAfterOne, arrowsAfterTwo, arrowsMoved, arrowsCleared;
  bool openAfterError = false;
  gSteps = {
      [&] {
        HWND lv = Wnd(f.DBGrid);
        rows = int(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0));
        first = CellText(lv, 0, 1);
        wchar_t text[100] = {};
        GetWindowTextW(Wnd(f), text, 100);
        caption = text;
        SaveScreenshot(Wnd(f), "resprojcalc_table.bmp");
      },
      [&] {
        HWND lv = Wnd(f.DBGrid);
        ClickHeader(lv, 2);
        arrowsAfterOne = HeaderArrows(lv);
        // A second click on the same column reverses the order, which brings the 250-tooth belt to
        // the top.
        ClickHeader(lv, 2);
        arrowsAfterTwo = HeaderArrows(lv);
        sortedFirst = CellText(lv, 0, 1);
        SaveScreenshot(Wnd(f), "resprojcalc_sorted.bmp");
      },
      [&] {
        HWND lv = Wnd(f.DBGrid);
        ClickHeader(lv, 3);
        arrowsMoved = HeaderArrows(lv);
        // Clicking the first column removes the arrow and restores the initial order, with 63 on
        // top again.
        ClickHeader(lv, 0);
        arrowsCleared = HeaderArrows(lv);
        restoredFirst = CellText(lv, 0, 1);
      },
      [&] { PostMessageW(SpeedButtons(Wnd(f.SpeedBar)).at(3), BM_CLICK, 0, 0); },
      [&] {
        // The default error report, a real message box; the table behind it stays.
        for (HWND box = nullptr; (box = FindWindowExW(nullptr, box, L"#32770", nullptr));) {
          DWORD pid = 0;
          GetWindowThreadProcessId(box, &pid);
          // Dialogs of other processes share this window class; continue resumes the search after
          // the one just rejected.
          if (pid != GetCurrentProcessId() || !IsWindowVisible(box)) continue;
          wchar_t text[300] = {};
          GetDlgItemTextW(box, 0xFFFF, text, 300);
          errorText = text;
          PostMessageW(box, WM_COMMAND, IDOK, 0);
          break;
        }
      },
      [&] {
        openAfterError = IsWindowVisible(Wnd(f)) != FALSE;
        // Closing the form ends its modal loop, so ShowModal returns and the checks can start.
        f.PostClose();
      },
  };
  gNext = 0;
  // With no window given, the timer's callback is run by this thread's message loop. It has to be
  // set first because ShowModal blocks until the script closes the form.
  const UINT_PTR timer = SetTimer(nullptr, 0, 150, RunStep);
  f.ShowModal();
  KillTimer(nullptr, timer);

  EXPECT_EQ(gNext, gSteps.size());
  EXPECT_EQ(caption, L"Подобранные передачи");
  EXPECT_EQ(rows, 24);
  EXPECT_EQ(first, L"63");
  EXPECT_EQ(arrowsAfterOne, (std::vector<int>{0, 0, 1, 0, 0}));
  EXPECT_EQ(arrowsAfterTwo, (std::vector<int>{0, 0, -1, 0, 0}));
  EXPECT_EQ(sortedFirst, L"250");
  EXPECT_EQ(arrowsMoved, (std::vector<int>{0, 0, 0, 1, 0}));
  EXPECT_EQ(arrowsCleared, (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(restoredFirst, L"63");
  std::wstring expectedError = L"Unable to write to ";
  // Going through unsigned char keeps bytes above 127 from being sign-extended: 0xE9 becomes
  // 0x00E9, not 0xFFE9.
  for (char ch : unwritable) expectedError += wchar_t(static_cast<unsigned char>(ch));
  EXPECT_EQ(errorText, expectedError);
  EXPECT_TRUE(openAfterError);
  EXPECT_FALSE(MainForm->FResultReady);
  EXPECT_FALSE(FormProj->FCalcFinished);
  // The forms are destroyed in reverse order of creation, and the global pointers are cleared so
  // that none is left pointing at a destroyed form.
  form.reset();
  formProj.reset();
  FormProj = nullptr;
  mainForm.reset();
  MainForm = nullptr;
}
