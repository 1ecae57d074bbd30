// The variant table in real windows under Wine: the list shown, header clicks sorting with a single
// arrow, a finish whose exchange file cannot be written (the real error box, the table stays open).
// The fitter's columns past the fitted five, reached by scrolling.
// Screenshots: resprojcalc_table.bmp, resprojcalc_sorted.bmp, resprojcalc_fitter.bmp in the build tree.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "dialogs/PX_Proj.h"
#include "dialogs/PX_ResProjCalc.h"
#include "engine/CalcState.h"
#include "engine/clsToothedBelt.h"
#include "host/mainform/PX_Main.h"
#include "tests/support/WindowDriver.h"
#include "ui/Backend.h"
#include "ui/win32/Win32Backend.h"

namespace {

HWND Wnd(ui::TWinControl& c) { return HWND(ui::Application.Backend().Handle(c)); }

// The arrow of each header item: 1 up, -1 down, 0 none.
std::vector<int> HeaderArrows(HWND lv) {
  HWND header = ListView_GetHeader(lv);
  std::vector<int> arrows;
  for (int i = 0; i < Header_GetItemCount(header); ++i) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, i, &item);
    arrows.push_back(item.fmt & HDF_SORTUP ? 1 : item.fmt & HDF_SORTDOWN ? -1 : 0);
  }
  return arrows;
}

// How many lines of its font's character height the header has room for; 0 without a font.
double HeaderLines(HWND lv) {
  HWND header = ListView_GetHeader(lv);
  RECT r;
  GetClientRect(header, &r);
  LOGFONTW font{};
  GetObjectW(HGDIOBJ(SendMessageW(header, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight ? double(r.bottom - r.top) / std::abs(font.lfHeight) : 0;
}

void Screenshot(HWND form, const char* path) {
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  driver::Screenshot(form, path);
}

// The main window and the project form of a run, the calculation object given 2.2 kW at 1450 rpm,
// module 4, ratio 2.5, 20 teeth: 24 belts from 63 to 250 teeth.
class ResProjCalcWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::UseWin32Backend();
    strModuleDir = std::filesystem::current_path().string() + "\\";
    mainForm = ui::CreateForm<TMainForm>();
    MainForm = mainForm.get();
    formProj = ui::CreateForm<TFormProj>(MainForm);
    FormProj = formProj.get();
    ASSERT_NE(ToothedBelt, nullptr);
    reP1 = 2.2, reW1 = 1450, reU = 2.5, inZ1 = 20, reKd = 1.4, inBeltType = 1, reM = 4;
    ToothedBelt->SetInputData({0, TablesDirOf(strModuleDir), 1, 2.2, 1450, 2.5, 4, 20, 0, 0, 1.4});
    ToothedBelt->LoadDriveParams();
  }
  void TearDown() override {
    formProj.reset();
    FormProj = nullptr;
    mainForm.reset();
    MainForm = nullptr;
  }

  ui::TFormPtr<TMainForm> mainForm;
  ui::TFormPtr<TFormProj> formProj;
};

}  // namespace

TEST_F(ResProjCalcWin32, TableSortAndAFailedFinish) {
  const std::string unwritable = strModuleDir + "no_such_folder\\toothedbelt.tas";
  MainForm->FExchangeFileName = unwritable;

  auto form = ui::CreateForm<TFormResProjCalc>(MainForm);
  TFormResProjCalc& f = *form;
  int rows = 0;
  double titleLines = 0;
  std::wstring first, sortedFirst, restoredFirst, errorText, caption;
  std::vector<int> arrowsAfterOne, arrowsAfterTwo, arrowsMoved, arrowsCleared;
  std::wstring frequency, exact;
  int headerItems = 0, scrolledBy = 0;
  bool horizontalBar = false;
  bool openAfterError = false;
  const bool allSteps = driver::RunScript(
      {[&] {
         HWND lv = Wnd(f.DBGrid);
         rows = int(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0));
         first = driver::CellText(lv, 0, 1);
         titleLines = HeaderLines(lv);
         caption = driver::Text(Wnd(f));
         Screenshot(Wnd(f), "resprojcalc_table.bmp");
         return true;
       },
       [&] {
         HWND lv = Wnd(f.DBGrid);
         driver::ClickHeader(lv, 2);
         arrowsAfterOne = HeaderArrows(lv);
         driver::ClickHeader(lv, 2);
         arrowsAfterTwo = HeaderArrows(lv);
         sortedFirst = driver::CellText(lv, 0, 1);
         Screenshot(Wnd(f), "resprojcalc_sorted.bmp");
         return true;
       },
       [&] {
         HWND lv = Wnd(f.DBGrid);
         driver::ClickHeader(lv, 3);
         arrowsMoved = HeaderArrows(lv);
         driver::ClickHeader(lv, 0);
         arrowsCleared = HeaderArrows(lv);
         restoredFirst = driver::CellText(lv, 0, 1);
         return true;
       },
       [&] {
         // Past the five columns that fill the grid, the fitter's six, scrolled into view.
         HWND lv = Wnd(f.DBGrid);
         headerItems = Header_GetItemCount(ListView_GetHeader(lv));
         SCROLLINFO bar{};
         bar.cbSize = sizeof bar;
         bar.fMask = SIF_ALL;
         horizontalBar = GetScrollInfo(lv, SB_HORZ, &bar) && bar.nMax >= int(bar.nPage) && bar.nPage > 0;
         RECT fifth;
         ListView_GetSubItemRect(lv, 0, 5, LVIR_BOUNDS, &fifth);
         ListView_Scroll(lv, fifth.left, 0);
         RECT moved;
         ListView_GetSubItemRect(lv, 0, 5, LVIR_BOUNDS, &moved);
         scrolledBy = fifth.left - moved.left;
         frequency = driver::CellText(lv, 0, 6);
         exact = driver::CellText(lv, 0, 10);
         Screenshot(Wnd(f), "resprojcalc_fitter.bmp");
         ListView_Scroll(lv, -fifth.left, 0);
         return true;
       },
       [&] {
         const std::vector<HWND> buttons = driver::ToolBarButtons(Wnd(f));
         if (buttons.size() != 4) return false;
         PostMessageW(buttons[3], BM_CLICK, 0, 0);   // "Закончить расчеты"
         return true;
       },
       [&] {
         // The default error report, a real message box; the table behind it stays.
         return driver::CloseMessageBox(&errorText);
       },
       [&] {
         if (driver::FindMessageBox()) return false;
         openAfterError = IsWindowVisible(Wnd(f)) != FALSE;
         f.PostClose();
         return true;
       }},
      [&] { f.ShowModal(); });

  EXPECT_TRUE(allSteps);
  EXPECT_EQ(caption, L"Подобранные передачи");
  EXPECT_EQ(rows, 24);
  EXPECT_EQ(first, L"63");
  EXPECT_GE(titleLines, 3.0);   // "Межосевое расстояние, мм" wraps over three lines once marked
  EXPECT_EQ(arrowsAfterOne, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(arrowsAfterTwo, (std::vector<int>{0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(sortedFirst, L"250");
  EXPECT_EQ(arrowsMoved, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(arrowsCleared, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(headerItems, 11);
  EXPECT_TRUE(horizontalBar) << "the fitter's columns lie past the grid's width";
  EXPECT_GT(scrolledBy, 0);
  // 63 teeth (tests/engine/fitter_numbers.py): the span's frequency and the exact centre distance.
  EXPECT_EQ(frequency, L"68.497");
  EXPECT_EQ(exact, L"164.887");
  EXPECT_EQ(restoredFirst, L"63");
  std::wstring expectedError = L"Unable to write to ";
  for (char ch : unwritable) expectedError += wchar_t(static_cast<unsigned char>(ch));
  EXPECT_EQ(errorText, expectedError);
  EXPECT_TRUE(openAfterError);
  EXPECT_FALSE(MainForm->FResultReady);
  EXPECT_FALSE(FormProj->FCalcFinished);
  form.reset();
}

// The pointer resting on the grid brings up its hint: the full title of every shown value, each on a
// line of its own. Screenshot: resprojcalc_hint.bmp.
TEST_F(ResProjCalcWin32, TheGridsHintShowsEveryShownValueOnALineOfItsOwn) {
  auto form = ui::CreateForm<TFormResProjCalc>(MainForm);
  TFormResProjCalc& f = *form;
  POINT centre{};
  std::wstring tip;
  int tipHeight = 0, lineHeight = 0, ticks = 0;
  const bool allSteps = driver::RunScript(
      {[&] {
         RECT r;
         GetWindowRect(Wnd(f.DBGrid), &r);
         centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
         SetCursorPos(centre.x, centre.y);
         return true;
       },
       [&] {
         SetCursorPos(centre.x + 3, centre.y + 2);   // a move over the grid starts the hint's delay
         return true;
       },
       [&] {
         HWND tooltip = driver::FindOwnWindowOfClass(TOOLTIPS_CLASSW);
         if (!tooltip) return ++ticks > 80;   // 5 s
         wchar_t text[2048] = {};
         GetWindowTextW(tooltip, text, 2048);
         tip = text;
         RECT r;
         GetWindowRect(tooltip, &r);
         tipHeight = r.bottom - r.top;
         HDC dc = GetDC(tooltip);
         HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(tooltip, WM_GETFONT, 0, 0)));
         TEXTMETRICW metrics{};
         GetTextMetricsW(dc, &metrics);
         lineHeight = metrics.tmHeight;
         SelectObject(dc, old);
         ReleaseDC(tooltip, dc);
         driver::Screenshot(GetDesktopWindow(), "resprojcalc_hint.bmp");
         return true;
       },
       [&] {
         f.PostClose();
         return true;
       }},
      [&] { f.ShowModal(); });
  EXPECT_TRUE(allSteps);
  const std::wstring first = L"Число зубьев ремня zp\r\nМежосевое расстояние a, мм\r\n";
  EXPECT_EQ(tip.substr(0, first.size()), first) << "no hint shown";
  EXPECT_NE(tip.find(L"\r\nСобственная частота свободной ветви при F0 f, Гц\r\n"), std::wstring::npos);
  EXPECT_EQ(std::count(tip.begin(), tip.end(), L'\n'), 9);
  EXPECT_GE(tipHeight, 10 * lineHeight) << "the hint's ten lines are shown one below the other";
  form.reset();
}

// 30 kW at 500 rpm, module 10, U 1, 24 teeth, kd 2.5: every belt 200.394 mm wide, beyond the
// largest standard width. In the real list the width cells of rows not selected are drawn red on
// pink, the other cells as always. Screenshot: resprojcalc_beyond.bmp.
TEST_F(ResProjCalcWin32, AWidthBeyondTheStandardSeriesIsDrawnApart) {
  reP1 = 30, reW1 = 500, reU = 1, inZ1 = 24, reKd = 2.5, reM = 10;
  ToothedBelt->SetInputData({0, TablesDirOf(strModuleDir), 1, 30, 500, 1, 10, 24, 0, 0, 2.5});
  ToothedBelt->LoadDriveParams();
  auto form = ui::CreateForm<TFormResProjCalc>(MainForm);
  TFormResProjCalc& f = *form;
  std::wstring width;
  COLORREF widthCell = 0, teethCell = 0;
  const bool allSteps = driver::RunScript(
      {[&] {
         HWND lv = Wnd(f.DBGrid);
         if (SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0) < 3) return false;
         width = driver::CellText(lv, 2, 4);
         Screenshot(Wnd(f), "resprojcalc_beyond.bmp");
         // A point inside each cell of the third row, clear of its text.
         const auto inside = [lv](int column) {
           RECT cell{};
           cell.top = column;
           cell.left = LVIR_BOUNDS;
           SendMessageW(lv, LVM_GETSUBITEMRECT, 2, LPARAM(&cell));
           HDC dc = GetDC(lv);
           const COLORREF colour = GetPixel(dc, cell.left + 2, cell.top + 2);
           ReleaseDC(lv, dc);
           return colour;
         };
         widthCell = inside(4);
         teethCell = inside(1);
         f.PostClose();
         return true;
       }},
      [&] { f.ShowModal(); });
  EXPECT_TRUE(allSteps);
  EXPECT_EQ(width, L"200.394");
  EXPECT_EQ(widthCell, RGB(255, 228, 228));
  EXPECT_NE(teethCell, RGB(255, 228, 228));
}
