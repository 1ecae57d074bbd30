// A form holding every control kind, shown for real and driven through window messages from a
// timer that runs inside its modal loop; the state is read back through the component model.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "tests/support/WindowDriver.h"
#include "ui/Backend.h"
#include "ui/ComCtrls.h"
#include "ui/DBGrid.h"
#include "ui/ExtCtrls.h"
#include "ui/FileNameEdit.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/MessageBox.h"
#include "ui/SpeedBar.h"
#include "ui/StdCtrls.h"
#include "ui/win32/Win32Backend.h"

using namespace ui;

namespace {

// A 16-colour-looking test picture: white with a red and a blue disc, as a 24-bit BMP file.
std::string WritePicture() {
  // BMP rows are padded to a multiple of 4 bytes. Here 200 * 3 = 600 needs no padding; a width of
  // 201 would give 603, rounded up to 604.
  const int w = 200, h = 150, stride = (w * 3 + 3) & ~3;
  std::vector<char> pixels(std::size_t(stride * h), char(0xFF));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char* p = &pixels[std::size_t(y * stride + x * 3)];
      // Pixels are stored blue, green, red, so the third byte makes the red disc and the first the
      // blue one. The discs reach towards x = 105 from both sides (60 + 45 and 140 - 35), and the
      // strict comparison keeps them apart.
      if ((x - 60) * (x - 60) + (y - 75) * (y - 75) < 45 * 45) { p[0] = 0; p[1] = 0; p[2] = char(0xFF); }
      if ((x - 140) * (x - 140) + (y - 75) * (y - 75) < 35 * 35) { p[0] = char(0xFF); p[1] = 0; p[2] = 0; }
    }
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih; ih.biWidth = w; ih.biHeight = h; ih.biPlanes = 1; ih.biBitCount = 24;
  fh.bfType = 0x4D42;
  // A 24-bit picture has no palette, so the pixels follow the two headers directly: offset 14 + 40
  // = 54, file size 54 + 90000 = 90054.
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = DWORD(fh.bfOffBits + pixels.size());
  const std::string path = "ui_win32_picture.bmp";
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&ih), sizeof ih);
  out.write(pixels.data(), std::streamsize(pixels.size()));
  // The stream's destructor flushes and closes the file on return, so the caller can load it at
  // once. The path is relative to the current directory, and a later call overwrites the file.
  return path;
}

// The constructor builds the whole form: menu, two pages, controls, table and grid. The handlers
// capture this, so the form has to stay at one address while they can run. What they record goes
// into events, in call order, which lets a test compare one list for several controls.
struct TControlsForm : TForm {
  TMainMenu& menu = Add<TMainMenu>("MainMenu1");
  TMenuItem& miIsData = Add<TMenuItem>("miIsData");
  TMenuItem& miRead = Add<TMenuItem>("miRead");
  TMenuItem& miWrite = Add<TMenuItem>("miWrite");
  TMenuItem& N4 = Add<TMenuItem>("N4");
  TMenuItem& miExit = Add<TMenuItem>("miExit");
  TPageControl& pcMain = Add<TPageControl>("pcMain");
  TTabSheet& tsPage1 = Add<TTabSheet>("tsPage1");
  TTabSheet& tsPage2 = Add<TTabSheet>("tsPage2");
  TSpeedBar& SpeedBar = Add<TSpeedBar>("SpeedBar");
  TSpeedItem& siCalc = Add<TSpeedItem>("siCalc");
  TSpeedItem& siGoMain = Add<TSpeedItem>("siGoMain");
  TPanel& Panel1 = Add<TPanel>("Panel1");
  TImage& Image1 = Add<TImage>("Image1");
  TRxLabel& RxLabel1 = Add<TRxLabel>("RxLabel1");
  TLabel& lblPower = Add<TLabel>("lblPower");
  TEdit& edtPower = Add<TEdit>("edtPower");
  TComboBox& cmbModule = Add<TComboBox>("cmbModule");
  TCheckBox& chbRollersInside = Add<TCheckBox>("chbRollersInside");
  TRadioButton& rbnOneRolle = Add<TRadioButton>("rbnOneRolle");
  TRadioButton& rbnTwoRollers = Add<TRadioButton>("rbnTwoRollers");
  TBevel& Bevel1 = Add<TBevel>("Bevel1");
  TButton& btnFail = Add<TButton>("btnFail");
  TFilenameEdit& FilenameEdit = Add<TFilenameEdit>("FilenameEdit");
  TRxMemoryData& mdBase = Add<TRxMemoryData>("mdBase");
  TDataSource& dsBase = Add<TDataSource>("dsBase");
  TDBGridEh& DBGrid = Add<TDBGridEh>("DBGrid");
  TMemo& memoSubjectCalc = Add<TMemo>("memoSubjectCalc");
  std::vector<std::string> events;

  TControlsForm() {
    SetName("ControlsForm");
    SetCaption("Проверка элементов управления");
    BorderStyle = TFormBorderStyle::Single;
    BorderIcons.Maximize = false;
    Position = TPosition::Designed;
    SetBounds(20, 20, 620, 400);
    menu.Items().Add(miIsData);
    for (TMenuItem* i : {&miRead, &miWrite, &N4, &miExit}) miIsData.Add(*i);
    miIsData.SetCaption("Исходные данные");
    miRead.SetCaption("Чтение");
    miRead.SetShortCut(ShortCut(vkF3));
    miWrite.SetCaption("Запись");
    miWrite.SetShortCut(ShortCut(vkF5));
    // Disabled so that the F5 key sent by the test has a shortcut to hit that must do nothing.
    miWrite.SetEnabled(false);
    N4.SetCaption("-");
    miExit.SetCaption("Выход");
    miExit.SetShortCut(ShortCut('X', scAlt));
    SetMenu(&menu);
    // One handler serves both items; the sender's name tells them apart in events.
    miRead.OnClick = miWrite.OnClick = [this](TComponent& s) { events.push_back(s.Name()); };

    pcMain.SetParent(this);
    pcMain.SetAlign(TAlign::Client);
    tsPage1.SetCaption("Страница 1");
    tsPage2.SetCaption("Предмет расчета");
    tsPage1.SetPageControl(&pcMain);
    tsPage2.SetPageControl(&pcMain);
    SpeedBar.SetParent(&tsPage1);
    siCalc.SetCaption("Р");
    siCalc.SetHint("Расчет");
    siGoMain.SetCaption("В");
    siGoMain.SetHint("Возврат в главное окно");
    SpeedBar.AddItem(siCalc);
    SpeedBar.AddItem(siGoMain);
    siCalc.OnClick = [this](TComponent& s) { events.push_back(s.Name()); };

    Panel1.SetParent(&tsPage1);
    Panel1.SetBounds(35, 4, 565, 320);
    Panel1.BevelOuter = TBevelCut::Lowered;
    Image1.SetParent(&Panel1);
    Image1.SetBounds(1, 1, 200, 150);
    Image1.Picture().LoadFromFile(WritePicture());
    RxLabel1.SetParent(&Panel1);
    RxLabel1.SetBounds(8, 5, 181, 43);
    RxLabel1.SetCaption("TORVS 5.1");
    TFont big;
    big.Name = "Times New Roman";
    big.SetHeight(37);
    big.Bold = big.Italic = true;
    big.Color = clNavy;
    RxLabel1.SetFont(big);

    lblPower.SetParent(&Panel1);
    lblPower.SetBounds(210, 10, 180, 16);
    lblPower.SetCaption("1.  Требуемая мощность, кВт");
    edtPower.SetParent(&Panel1);
    edtPower.SetBounds(399, 8, 70, 21);
    edtPower.SetColor(clBtnFace);
    edtPower.SetText("0");
    // The key comes by reference, and 0 drops it. The comma is replaced first so that it passes
    // the filter as a point; backspace is let through because it arrives as a character too.
    // Typing "12,5x" thus gives "12.5".
    edtPower.OnKeyPress = [](TComponent&, char& key) {
      if (key == ',') key = '.';
      if (!(key == '\b' || key == '.' || (key >= '0' && key <= '9'))) key = 0;
    };
    // Assigned after SetText, so the starting "0" is not recorded. The cast holds because this
    // handler is attached to a TEdit.
    edtPower.OnChange = [this](TComponent& s) { events.push_back("change " + static_cast<TEdit&>(s).Text()); };
    Bevel1.SetParent(&Panel1);
    Bevel1.SetBounds(205, 32, 355, 2);
    cmbModule.SetParent(&Panel1);
    cmbModule.SetBounds(399, 40, 70, 21);
    for (const char* m : {"2", "3", "4", "5"}) cmbModule.Items().Add(m);
    cmbModule.SetItemIndex(0);
    // Assigned after SetItemIndex for the same reason: the initial choice must not show up in
    // events.
    cmbModule.OnChange = [this](TComponent& s) { events.push_back("module " + static_cast<TComboBox&>(s).Text()); };
    chbRollersInside.SetParent(&Panel1);
    chbRollersInside.SetBounds(210, 70, 259, 17);
    chbRollersInside.SetCaption("4.  Ролики внутри контура");
    chbRollersInside.Alignment = TAlignment::LeftJustify;
    rbnOneRolle.SetParent(&Panel1);
    rbnOneRolle.SetBounds(480, 70, 40, 17);
    rbnOneRolle.SetCaption("Один");
    // Starts checked so that the test can see a click on the other button clear it; both have
    // Panel1 as their parent.
    rbnOneRolle.SetChecked(true);
    rbnTwoRollers.SetParent(&Panel1);
    rbnTwoRollers.SetBounds(520, 70, 40, 17);
    rbnTwoRollers.SetCaption("Два");
    btnFail.SetParent(&Panel1);
    btnFail.SetBounds(210, 100, 120, 25);
    btnFail.SetCaption("Ошибка записи");
    // Throws on purpose: the exception has to end up in a message box instead of leaving the
    // window procedure, and the test compares the text.
    btnFail.OnClick = [](TComponent&) { throw std::runtime_error("Unable to write to C:\\data.dat"); };
    FilenameEdit.SetParent(&Panel1);
    FilenameEdit.SetBounds(340, 100, 220, 21);
    FilenameEdit.SetFileName("Default.toothedbelt_dat");

    mdBase.AddField("ZP", TFieldType::Integer);
    mdBase.AddField("A", TFieldType::Float);
    mdBase.Open();
    // Neither ascending nor descending, so a sort in either direction visibly moves rows.
    const double a[] = {412.346, 398.5, 420.0};
    for (int i = 0; i < 3; ++i) {
      mdBase.Append();
      mdBase.FieldByName("ZP").SetAsInteger(40 + i);
      mdBase.FieldByName("A").SetAsFloat(a[i]);
    }
    mdBase.First();
    dsBase.SetDataSet(&mdBase);
    DBGrid.SetParent(&Panel1);
    DBGrid.SetBounds(210, 160, 350, 150);
    DBGrid.Options.RowSelect = DBGrid.Options.AlwaysShowSelection = true;
    // Without this a title click does not reach OnTitleBtnClick.
    DBGrid.TitleButtons = true;
    DBGrid.AddColumn("ZP", "Число зубьев ремня", 120, TAlignment::Center);
    DBGrid.AddColumn("A", "Межосевое расстояние, мм", 150, TAlignment::Center);
    DBGrid.SetDataSource(&dsBase);
    DBGrid.OnTitleBtnClick = [this](TComponent&, int col, TColumnEh&) {
      // An unmarked column counts as not ascending, so the first click sorts ascending and the
      // second descending.
      const TSortMarker next = DBGrid.SortMarker(col) == TSortMarker::Ascending ? TSortMarker::Descending : TSortMarker::Ascending;
      DBGrid.SetSortMarker(col, next);
      mdBase.SortOnField(DBGrid.Columns(col).FieldName, next == TSortMarker::Descending);
    };

    // Placed on the second page, so its visibility shows whether the page switch worked.
    memoSubjectCalc.SetParent(&tsPage2);
    memoSubjectCalc.SetBounds(19, 24, 529, 188);
    memoSubjectCalc.SetText("Привод конвейера\r\nвторая строка");
  }
};

HWND Wnd(TWinControl& c) { return HWND(Application.Backend().Handle(c)); }

}  // namespace

// ShowModal blocks, so the steps run inside its loop and leave their findings in locals declared
// before it; the checks follow once the form has closed. The order of the steps matters: the
// failing click must come before the step that closes its message box, and PostClose must come
// last.
TEST(Win32Controls, FormDrivenThroughWindowMessages) {
  UseWin32Backend();
  Application.Title = "Ошибка";
  auto form = CreateForm<TControlsForm>();
  TControlsForm& f = *form;
  std::wstring errorText;
  std::wstring sortedFirst, sortedLast;
  bool pageSwitched = false;

  int result = mrNone;
  const bool allSteps = driver::RunScript(
      {[&] {
         driver::Screenshot(Wnd(f), "ui_win32_form.bmp");
         return true;
       },
       [&] {
         HWND edit = Wnd(f.edtPower);
         SetFocus(edit);
         // Selects the whole text, so the first character replaces the "0" and the first event is
         // "change 1", not "change 01".
         SendMessageW(edit, EM_SETSEL, 0, -1);
         for (wchar_t ch : std::wstring(L"12,5x")) SendMessageW(edit, WM_CHAR, WPARAM(ch), 1);
         return true;
       },
       [&] {
         HWND combo = Wnd(f.cmbModule);
         // CB_SETCURSEL sends the parent no notification, so the next line sends the CBN_SELCHANGE
         // a user's choice would cause. Index 2 is the entry "4".
         SendMessageW(combo, CB_SETCURSEL, 2, 0);
         SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), LPARAM(combo));
         // BM_CLICK acts like a mouse click and makes the button notify its parent itself, so no
         // WM_COMMAND is needed here.
         SendMessageW(Wnd(f.chbRollersInside), BM_CLICK, 0, 0);
         SendMessageW(Wnd(f.rbnTwoRollers), BM_CLICK, 0, 0);
         return true;
       },
       [&] {
         driver::ClickHeader(Wnd(f.DBGrid), 1);   // ascending,
         driver::ClickHeader(Wnd(f.DBGrid), 1);   // then descending
         // Read from the window, not from the table, to prove that the grid was redrawn in the new
         // order: 420 on top, 398.5 at the bottom.
         sortedFirst = driver::CellText(Wnd(f.DBGrid), 0, 1);
         sortedLast = driver::CellText(Wnd(f.DBGrid), 2, 1);
         return true;
       },
       [&] {
         SetFocus(Wnd(f.edtPower));
         // Posted, so that the modal loop fetches the keys and can match them to the menu's
         // shortcuts; a sent message would go straight to the edit's window procedure.
         PostMessageW(Wnd(f.edtPower), WM_KEYDOWN, VK_F3, 1);
         PostMessageW(Wnd(f.edtPower), WM_KEYDOWN, VK_F5, 1);   // disabled item: nothing
         return true;
       },
       [&] {
         // Posted because the handler's error opens a modal message box: a sent click would not
         // return before the box closed, and closing it is the next step's work.
         PostMessageW(Wnd(f.btnFail), BM_CLICK, 0, 0);
         return true;
       },
       [&] {
         // The default error report: a message box owned by our form.
         return driver::CloseMessageBox(&errorText);
       },
       [&] {
         HWND tabs = Wnd(f.pcMain);
         // TabCtrl_SetCurSel does not send TCN_SELCHANGE, so the notification is built by hand and
         // sent to the parent, as the tab control would do after a click.
         TabCtrl_SetCurSel(tabs, 1);
         NMHDR hdr{tabs, 0, UINT(TCN_SELCHANGE)};
         SendMessageW(GetParent(tabs), WM_NOTIFY, 0, LPARAM(&hdr));
         // IsWindowVisible also takes the parents into account, so hiding the first page is enough
         // to make Panel1 count as hidden.
         pageSwitched = IsWindowVisible(Wnd(f.memoSubjectCalc)) && !IsWindowVisible(Wnd(f.Panel1));
         return true;
       },
       [&] {
         driver::Screenshot(Wnd(f), "ui_win32_page2.bmp");
         return true;
       },
       [&] {
         f.PostClose();
         return true;
       }},
      [&] { result = f.ShowModal(); }, 150);
  // Closing without a button's result counts as cancelling and replaces the initial mrNone.
  EXPECT_EQ(result, mrCancel);

  EXPECT_TRUE(allSteps);
  EXPECT_EQ(f.edtPower.Text(), "12.5");                       // comma became a point, letter refused
  // The refused "x" and the disabled F5 item leave no entry, and the check box and radio buttons
  // have no handler that records. The typed comma appears as "12.".
  EXPECT_EQ(f.events, (std::vector<std::string>{"change 1", "change 12", "change 12.", "change 12.5", "module 4",
                                                "miRead"}));
  EXPECT_EQ(f.cmbModule.ItemIndex(), 2);
  EXPECT_TRUE(f.chbRollersInside.Checked());
  EXPECT_TRUE(f.rbnTwoRollers.Checked());
  EXPECT_FALSE(f.rbnOneRolle.Checked());
  EXPECT_EQ(f.DBGrid.SortMarker(1), TSortMarker::Descending);
  EXPECT_EQ(sortedFirst, L"420");
  EXPECT_EQ(sortedLast, L"398.5");
  EXPECT_EQ(errorText, L"Unable to write to C:\\data.dat");
  EXPECT_TRUE(pageSwitched);
  EXPECT_EQ(f.pcMain.ActivePage(), &f.tsPage2);
}

// Texts and selections set from outside (automation, accessibility tools) without the
// notifications typing sends: the model still has them when it reads the controls.
TEST(Win32Controls, TextsAndSelectionsSetByMessageReachTheModel) {
  UseWin32Backend();
  auto form = CreateForm<TControlsForm>();
  TControlsForm& f = *form;
  std::vector<std::string> linesSeen, eventsSeen;
  std::string powerSeen;
  int moduleSeen = -1;
  bool memoRestored = false;
  driver::RunScript(
      {[&] {
         driver::SetText(Wnd(f.memoSubjectCalc), L"Привод насоса\r\nвторая");   // no EN_CHANGE
         driver::SetText(Wnd(f.edtPower), L"7.5");
         SendMessageW(Wnd(f.cmbModule), CB_SETCURSEL, 3, 0);                   // no CBN_SELCHANGE
         // Cleared after the window messages and before the reads, so eventsSeen holds what
         // reading the model causes. ItemIndex has to be read before events is copied, because
         // that read reports "module 5".
         f.events.clear();
         linesSeen = f.memoSubjectCalc.Lines().Items();
         powerSeen = f.edtPower.Text();
         moduleSeen = f.cmbModule.ItemIndex();
         eventsSeen = f.events;
         // The model writes back the text it had before: the window shows it again.
         driver::SetText(Wnd(f.memoSubjectCalc), L"чужой текст");
         // This text equals the one the model read a moment ago. A setter that compared it with
         // its stored copy alone would skip the write and leave the foreign text in the window.
         f.memoSubjectCalc.SetText("Привод насоса\r\nвторая");
         memoRestored = driver::Text(Wnd(f.memoSubjectCalc)) == L"Привод насоса\r\nвторая";
         f.PostClose();
         return true;
       }},
      [&] { f.ShowModal(); }, 100);
  EXPECT_EQ(linesSeen, (std::vector<std::string>{"Привод насоса", "вторая"}));
  EXPECT_EQ(powerSeen, "7.5");
  EXPECT_EQ(moduleSeen, 3);
  EXPECT_EQ(eventsSeen, std::vector<std::string>{"module 5"}) << "a selection read back is a change of the list";
  EXPECT_TRUE(memoRestored);
  EXPECT_EQ(f.memoSubjectCalc.Text(), "Привод насоса\r\nвторая");
}

namespace {

// Global because a hook procedure is a plain function and cannot capture a local.
int PicturesSet = 0;
// A WH_CALLWNDPROC hook sees sent messages before their window procedure does. It counts
// BM_SETIMAGE for any window of the hooked thread, then passes the call on so that other hooks
// still run; a negative code is passed on uncounted, as the hook rules demand.
LRESULT CALLBACK CountPictureSettings(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lp)->message == BM_SETIMAGE) ++PicturesSet;
  return CallNextHookEx(nullptr, code, wp, lp);
}

// The glyph is loaded here and not touched by the test again, so a second BM_SETIMAGE could come
// only from a change to some other property.
struct TPictureButtonForm : TForm {
  TSpeedButton& sbCalc = Add<TSpeedButton>("sbCalc");
  TPictureButtonForm() {
    SetBounds(40, 40, 200, 120);
    sbCalc.SetParent(this);
    sbCalc.SetBounds(10, 10, 40, 40);
    sbCalc.Glyph.LoadFromFile(WritePicture());
  }
};

}  // namespace

// The common controls' button copies the picture at every setting and frees only the last copy:
// a button's picture is set once, however often the button changes afterwards.
TEST(Win32Controls, APictureButtonIsGivenItsPictureOnce) {
  UseWin32Backend();
  auto form = CreateForm<TPictureButtonForm>();
  TPictureButtonForm& f = *form;
  // Zeroed and hooked after the form is made but before it is shown, so the single setting
  // expected below falls within the modal run. The hook is limited to this thread, which runs the
  // form.
  PicturesSet = 0;
  const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountPictureSettings, nullptr, GetCurrentThreadId());
  HBITMAP shown = nullptr;
  driver::RunScript(
      {[&] {
         // Ten rounds change state, hint and position, which would give many settings if any of
         // them passed the picture again. The last round, i = 9, leaves the button enabled at x =
         // 19.
         for (int i = 0; i < 10; ++i) {
           f.sbCalc.SetEnabled(i % 2 == 1);
           f.sbCalc.SetHint("Расчет " + std::to_string(i));
           f.sbCalc.SetBounds(10 + i, 10, 40, 40);
         }
         // Asks the window for its picture, since a count of one does not show that the picture is
         // still there after the changes.
         for (HWND b : driver::Children(Wnd(f), L"Button"))
           shown = HBITMAP(SendMessageW(b, BM_GETIMAGE, IMAGE_BITMAP, 0));
         f.PostClose();
         return true;
       }},
      [&] { f.ShowModal(); }, 100);
  // Removed before the checks, so the hook cannot count messages of later tests.
  UnhookWindowsHookEx(hook);
  EXPECT_NE(shown, nullptr) << "the button shows its picture";
  EXPECT_EQ(PicturesSet, 1);
}
