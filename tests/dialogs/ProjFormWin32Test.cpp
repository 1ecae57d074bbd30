// The project form in real windows under Wine: Russian texts, size, module list, typing and the
// module button through window messages; screenshots of both pages for looking at the layout.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "dialogs/PX_Proj.h"
#include "dialogs/Run.h"
#include "engine/CalcState.h"
#include "tests/support/WindowDriver.h"
#include "ui/Backend.h"
#include "ui/win32/Win32Backend.h"

namespace {

TCalcState state;
TRun run{state};
TFormProj* FormProj = nullptr;

// Asks the back end for the control's window, so it is used in the script steps, while the form is
// shown.
HWND Wnd(ui::TWinControl& c) { return HWND(ui::Application.Backend().Handle(c)); }

std::vector<std::wstring> ComboItems(HWND combo) {
  std::vector<std::wstring> items;
  const int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  // CB_GETLBTEXT takes no buffer length, so each item must fit in 63 characters and the closing
  // null.
  for (int i = 0; i < count; ++i) {
    wchar_t buffer[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(buffer));
    items.push_back(buffer);
  }
  return items;
}

// The window of a control without its own handle in the model (a speed button), found by its place.
HWND ChildAt(HWND parent, const ui::TRect& r) {
  // Takes the middle of the control's bounds in the parent's client coordinates. If no visible
  // child lies there, the result is the parent itself, not null.
  return ChildWindowFromPointEx(parent, POINT{r.Left + r.Width / 2, r.Top + r.Height / 2}, CWP_SKIPINVISIBLE);
}

std::string CurrentFolder() {
  char buffer[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, buffer);
  return std::string(buffer) + "\\";
}

TEST(ProjFormWin32, ShownWithRussianTextsAndDrivenThroughWindowMessages) {
  // The back end must be chosen before the form is created on it.
  ui::UseWin32Backend();
  state.strModuleDir = CurrentFolder();
  state.ResetInputs();
  state.reP1 = 0.1;
  state.reW1 = 1000;
  state.reU = 2;
  state.inZ1 = 20;
  state.inRollersInside = 2;
  state.strSubjectCalc = "Привод ленточного конвейера\r\n";
  auto form = ui::CreateForm<TFormProj>(run);
  FormProj = form.get();
  TFormProj& f = *form;
  ASSERT_TRUE(f.TablesFound());

  // The steps only collect what the windows show; the values are checked after the form has
  // closed, when the windows can no longer be asked.
  RECT client{};
  std::wstring caption, rollers, twoRollers;
  std::vector<std::wstring> modules;
  bool rowsDisabledAfterPowerTyped = false, rowsEnabledAfterButton = false;
  std::vector<HWND> toolBar;
  bool calcEnabled = false;
  const bool ran = driver::RunScript(
      {[&] {
         HWND w = Wnd(f);
         caption = driver::Text(w);
         GetClientRect(w, &client);
         rollers = driver::Text(Wnd(f.chbRollersInside));
         twoRollers = driver::Text(Wnd(f.rbnTwoRollers));
         modules = ComboItems(Wnd(f.cmbModule));
         // The handles are kept for the later steps, which use the first button as the calculation
         // command and the third to close the form.
         toolBar = driver::ToolBarButtons(w);
         calcEnabled = !toolBar.empty() && IsWindowEnabled(toolBar[0]);
         driver::Screenshot(w, "proj_form_page1.bmp");
         return true;
       },
       [&] {
         HWND power = Wnd(f.edtPower);
         SetFocus(power);
         // Selects the whole text, so the first character typed replaces the old power. The comma
         // becomes a point, and the state ends up with 0.2.
         SendMessageW(power, EM_SETSEL, 0, -1);
         for (wchar_t ch : std::wstring(L"0,2")) SendMessageW(power, WM_CHAR, WPARAM(ch), 1);
         rowsDisabledAfterPowerTyped = !IsWindowEnabled(Wnd(f.cmbModule)) && !IsWindowEnabled(Wnd(f.edtZ1)) &&
                                       !IsWindowEnabled(toolBar.at(0));
         // Posted, not sent: the click is handled by the message loop after this step returns, and
         // the next step looks at its result.
         PostMessageW(ChildAt(Wnd(f.Panel1), f.sbCalcModule.Bounds()), BM_CLICK, 0, 0);
         return true;
       },
       [&] {
         rowsEnabledAfterButton = IsWindowEnabled(Wnd(f.cmbModule)) && IsWindowEnabled(Wnd(f.edtZ1));
         HWND tabs = Wnd(f.pcMain);
         TabCtrl_SetCurSel(tabs, 1);
         // TabCtrl_SetCurSel moves the tab without notifying anyone, so the parent is sent the
         // notification that a user's click would cause; without it the form would not learn of
         // the new page.
         NMHDR hdr{tabs, 0, UINT(TCN_SELCHANGE)};
         SendMessageW(GetParent(tabs), WM_NOTIFY, 0, LPARAM(&hdr));
         return true;
       },
       [&] {
         driver::Screenshot(Wnd(f), "proj_form_page2.bmp");
         // This click closes the form and so ends ShowModal; posting it lets the step return
         // first.
         PostMessageW(toolBar.at(2), BM_CLICK, 0, 0);   // "Возврат в главное окно"
         return true;
       }},
      [&] { f.ShowModal(); });

  EXPECT_TRUE(ran);
  EXPECT_EQ(toolBar.size(), 3u);
  EXPECT_TRUE(calcEnabled);
  EXPECT_EQ(caption, L"Проектный расчет");
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  EXPECT_EQ(client.right, 575);
  EXPECT_EQ(client.bottom, 321);
  EXPECT_EQ(rollers, L"4.  Ролики внутри контура");
  EXPECT_EQ(twoRollers, L"Два");
  EXPECT_EQ(modules, (std::vector<std::wstring>{L"1.5", L"2"}));
  EXPECT_TRUE(rowsDisabledAfterPowerTyped);
  EXPECT_TRUE(rowsEnabledAfterButton);
  EXPECT_EQ(state.reP1, 0.2);
  EXPECT_EQ(state.inRollersInside, 2);
  // The closing line break set before the showing is gone once the form has stored the text.
  EXPECT_EQ(state.strSubjectCalc, "Привод ленточного конвейера");
  FormProj = nullptr;
}

}  // namespace
