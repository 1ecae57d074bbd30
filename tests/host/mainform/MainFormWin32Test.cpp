// The main window in real windows under Wine: caption, size, title-bar buttons, icon, the picture
// drawn from the resources, the menu with its shortcuts, F5 only once writing is open, Alt+X.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/Run.h"
#include "engine/CalcState.h"
#include "host/mainform/PX_Main.h"
#include "tests/support/WindowDriver.h"
#include "ui/Backend.h"
#include "ui/win32/Win32Backend.h"

namespace {

TCalcState state;
TRun run{state};
TMainForm* MainForm = nullptr;

HWND Wnd(ui::TWinControl& c) { return HWND(ui::Application.Backend().Handle(c)); }

// Captions of a menu's items as the menu shows them, "-" for a separator, "(grey)" for a disabled item.
std::vector<std::wstring> MenuTexts(HMENU menu) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t buffer[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = 127;
    GetMenuItemInfoW(menu, UINT(i), TRUE, &info);
    std::wstring text = (info.fType & MFT_SEPARATOR) ? L"-" : buffer;
    if ((info.fState & MFS_DISABLED) && !(info.fType & MFT_SEPARATOR)) text += L" (grey)";
    texts.push_back(text);
  }
  return texts;
}

// Pixels of one pure colour in a window's screen picture, as the screenshot holds it.
int CountColour(HWND window, COLORREF colour) {
  RECT r;
  GetWindowRect(window, &r);
  HDC screen = GetDC(nullptr);
  int count = 0;
  for (int y = r.top; y < r.bottom; y += 2)
    for (int x = r.left; x < r.right; x += 2) count += GetPixel(screen, x, y) == colour;
  ReleaseDC(nullptr, screen);
  return count;
}

void PressAltX(HWND window) { driver::PressChord(window, {VK_MENU, 'X'}); }

TEST(MainFormWin32, ShowsItsPictureAndMenuAndEndsWithAltX) {
  ui::UseWin32Backend();
  // The window makes the run's project form, which reads the tables of the build tree.
  state.strModuleDir = std::filesystem::current_path().string() + "\\";
  auto form = ui::CreateForm<TMainForm>(run);
  MainForm = form.get();
  TMainForm& f = *form;

  RECT client{};
  LONG style = 0;
  std::wstring caption;
  std::vector<std::wstring> bar, items, itemsAfterNew;
  bool icon = false, dialogWhileClosed = true, dialogWhenOpen = false;
  int red = 0, blue = 0, navy = 0;
  const std::vector<driver::TStep> steps = {
      [&] {
        HWND w = Wnd(f);
        caption = driver::Text(w);
        GetClientRect(w, &client);
        style = GetWindowLongW(w, GWL_STYLE);
        icon = SendMessageW(w, WM_GETICON, ICON_BIG, 0) != 0 || GetClassLongPtrW(w, GCLP_HICON) != 0;
        bar = MenuTexts(GetMenu(w));
        items = MenuTexts(GetSubMenu(GetMenu(w), 0));
        red = CountColour(Wnd(f.Panel1), RGB(255, 0, 0));
        blue = CountColour(Wnd(f.Panel1), RGB(0, 0, 255));
        navy = CountColour(Wnd(f.Panel1), RGB(0, 0, 128));
        driver::Screenshot(w, "mainform.bmp");
        PostMessageW(w, WM_KEYDOWN, VK_F5, 1);
        return true;
      },
      [&] {
        dialogWhileClosed = driver::FindOwnWindow(L"Запись исходных данных") != nullptr;
        HMENU sub = GetSubMenu(GetMenu(Wnd(f)), 0);
        PostMessageW(Wnd(f), WM_COMMAND, MAKEWPARAM(GetMenuItemID(sub, 0), 0), 0);   // "Новый расчет"
        return true;
      },
      [&] {
        itemsAfterNew = MenuTexts(GetSubMenu(GetMenu(Wnd(f)), 0));
        PostMessageW(Wnd(f), WM_KEYDOWN, VK_F5, 1);
        return true;
      },
      [&] {
        HWND save = driver::FindOwnWindow(L"Запись исходных данных");
        dialogWhenOpen = save != nullptr;
        if (save) PostMessageW(save, WM_COMMAND, IDCANCEL, 0);
        return true;
      },
      [&] {
        PressAltX(Wnd(f));
        return true;
      },
      [&] {
        PostMessageW(Wnd(f), WM_CLOSE, 0, 0);   // only if Alt+X did not close it
        return true;
      },
  };
  driver::RunScript(steps, [&] { f.ShowModal(); }, 250);

  EXPECT_EQ(driver::NextStep, steps.size() - 1) << "Alt+X closes the window";
  EXPECT_EQ(caption, L"Расчеты зубчато-ременной передачи");
  EXPECT_EQ(client.right, 630);
  EXPECT_EQ(client.bottom, 364);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(icon);
  EXPECT_EQ(bar, (std::vector<std::wstring>{L"Исходные данные"}));
  EXPECT_EQ(items, (std::vector<std::wstring>{L"Новый расчет", L"Чтение\tF3", L"Запись\tF5 (grey)", L"-", L"Выход\tAlt+X"}));
  EXPECT_EQ(itemsAfterNew[2], L"Запись\tF5") << "the window's menu follows the enablement of its items";
  EXPECT_FALSE(dialogWhileClosed);
  EXPECT_TRUE(dialogWhenOpen);
  // The drawing: both wheels and the navy title over it.
  EXPECT_GT(red, 200);
  EXPECT_GT(blue, 100);
  EXPECT_GT(navy, 50);
  MainForm = nullptr;
}

}  // namespace
