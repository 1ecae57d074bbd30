// The numeric edit on a real Win32 edit: typed characters, pasted and set text, the red colour; and
// beside it a plain edit, whose typed characters arrive as they are.
#include <gtest/gtest.h>
#include <windows.h>

#include "dialogs/NumEdit.h"
#include "tests/support/WindowDriver.h"
#include "ui/Backend.h"
#include "ui/Forms.h"
#include "ui/win32/Win32Backend.h"

namespace {

// Drives a numeric edit through window messages and compares the native window's text and pixels
// with the control's own text, value and font colour. The fixture shows a form holding one edit
// limited to 1..10 and keeps its window handle. The tests then send characters, a paste or a whole
// new text to that handle, pump the message queue and read both sides. Red marks a value outside
// the limits.
constexpr ui::TColor Red = ui::RGBColor(255, 0, 0);

class NumEditWin32Test : public ::testing::Test {
 protected:
  NumEditWin32Test() {
    ui::UseWin32Backend();
    form->SetCaption("Числовое поле");
    form->SetBounds(40, 40, 260, 90);
    edit.SetParent(form.get());
    edit.SetBounds(16, 16, 120, 21);
    edit.SetMinValue(1);
    edit.SetMaxValue(10);
    plain.SetParent(form.get());
    plain.SetBounds(140, 16, 100, 21);
    form->Show();
    form->FocusControl(&edit);
    hwnd = reinterpret_cast<HWND>(ui::Application.Backend().Handle(edit));
  }

  std::wstring WindowText() const { return driver::Text(hwnd); }
  void Char(wchar_t ch) const { SendMessageW(hwnd, WM_CHAR, ch, 1); }
  void Flush() const { ui::Application.ProcessMessages(); }

  ui::TFormPtr<ui::TForm> form = ui::CreateForm<ui::TForm>();
  TNumEdit& edit = form->Add<TNumEdit>("edtPower");
  ui::TEdit& plain = form->Add<ui::TEdit>("edtName");
  HWND hwnd = nullptr;
};

// Pixels of a window's client area drawn in pure red text.
int RedPixels(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  HDC dc = GetDC(window);
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // The thresholds leave room for smoothed glyph edges: 255,0,0 counts, while white fails on
      // its green part and black on its red part.
      if (GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80) ++count;
    }
  ReleaseDC(window, dc);
  return count;
}

TEST_F(NumEditWin32Test, TypedCharactersPassTheFilter) {
  SetWindowTextW(hwnd, L"");
  // The comma arrives as a point, the second point, the letters and the control characters are
  // dropped, and only one of the two minuses gets in.
  for (wchar_t ch : std::wstring(L"1,2.x-Ж\x16\x1b-5")) Char(ch);
  Flush();
  EXPECT_EQ(WindowText(), L"1.2-5");
  EXPECT_EQ(edit.Text(), "1.2-5");
  EXPECT_EQ(edit.Value(), 0);                          // a minus behind digits is no number
  SendMessageW(hwnd, WM_CHAR, VK_BACK, 1);
  SendMessageW(hwnd, WM_CHAR, VK_BACK, 1);
  Flush();
  EXPECT_EQ(edit.Text(), "1.2");
  EXPECT_EQ(edit.Value(), 1.2);
}

// Letters of any script, one beyond the 16 bits as its two units: no filter, so each stays as typed.
TEST_F(NumEditWin32Test, APlainEditTakesEveryCharacterAsTyped) {
  const HWND plainWindow = reinterpret_cast<HWND>(ui::Application.Backend().Handle(plain));
  const std::wstring typed = L"Жä€中\xD834\xDD1E" L"1";
  for (wchar_t ch : typed) SendMessageW(plainWindow, WM_CHAR, ch, 1);
  Flush();
  EXPECT_EQ(driver::Text(plainWindow), typed);
  EXPECT_EQ(plain.Text(), "Жä€中\xF0\x9D\x84\x9E" "1");
}

TEST_F(NumEditWin32Test, PastedAndSetTextIsReadAsItStands) {
  ASSERT_TRUE(OpenClipboard(hwnd));
  EmptyClipboard();
  const wchar_t pasted[] = L"12x";
  // The size covers the terminating null that CF_UNICODETEXT requires. Once SetClipboardData
  // succeeds the system owns the block, so it is not freed here.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(pasted));
  memcpy(GlobalLock(memory), pasted, sizeof(pasted));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();

  SetWindowTextW(hwnd, L"");
  Char(0x16);                                          // Ctrl+V as a character: swallowed
  Flush();
  EXPECT_EQ(edit.Text(), "");
  SendMessageW(hwnd, WM_PASTE, 0, 0);                  // the context menu's paste
  Flush();
  EXPECT_EQ(edit.Text(), "12x");
  EXPECT_EQ(edit.Value(), 0);
  EXPECT_EQ(edit.Font().Color, Red);                  // 0 lies below the range 1..10
  Char('.');                                           // the pasted text is looked at as a whole
  Flush();
  EXPECT_EQ(edit.Text(), "12x.");

  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"7.5"));
  Flush();
  EXPECT_EQ(edit.Text(), "7.5");
  EXPECT_EQ(edit.Value(), 7.5);
  EXPECT_NE(edit.Font().Color, Red);
}

TEST_F(NumEditWin32Test, OutOfRangeShowsRedThenTheLimit) {
  SetWindowTextW(hwnd, L"");
  for (wchar_t ch : std::wstring(L"12")) Char(ch);
  Flush();
  EXPECT_EQ(edit.Font().Color, Red);
  EXPECT_EQ(edit.Value(), 12);
  // Forces an immediate repaint, so that the pixels counted below show the red text.
  RedrawWindow(reinterpret_cast<HWND>(form->Handle()), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Flush();
  driver::Screenshot(reinterpret_cast<HWND>(form->Handle()), "numedit_red.bmp");
  EXPECT_GT(RedPixels(hwnd), 10);

  // Typing 12 left the value at 12, but setting it from code clamps it to the maximum, 10.
  edit.SetValue(12);
  Flush();
  EXPECT_EQ(WindowText(), L"10");
  EXPECT_NE(edit.Font().Color, Red);
  UpdateWindow(hwnd);
  driver::Screenshot(reinterpret_cast<HWND>(form->Handle()), "numedit_clamped.bmp");
  EXPECT_EQ(RedPixels(hwnd), 0);
}

}  // namespace
