// Every window of a run at the dpi of the Wine prefix it runs in (tests/host/mainform/at_dpi.sh sets
// LogPixels to 120, 144 and 192; the ordinary run is at 96): each control stands where the 96-dpi
// layout puts it times dpi / 96, in a font that much larger, and no text is cut by its control.
// Screenshots <window>_<dpi>.bmp in the working folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialogs/PX_Proj.h"
#include "dialogs/PX_ReadData.h"
#include "dialogs/PX_ResProjCalc.h"
#include "engine/CalcState.h"
#include "engine/clsToothedBelt.h"
#include "host/mainform/PX_Main.h"
#include "host/files/ReportValues.h"
#include "tests/support/WindowDriver.h"
#include "ui/Backend.h"
#include "ui/ComCtrls.h"
#include "ui/DBGrid.h"
#include "ui/FileNameEdit.h"
#include "ui/MessageBox.h"
#include "ui/Scaling.h"
#include "ui/SpeedBar.h"
#include "ui/win32/GraphicPeers.h"
#include "ui/win32/WindowPeer.h"
#include "ui/win32/Win32Backend.h"

namespace {

// Shows each window for real, measures the native windows and fonts, and compares them with the
// 96-dpi design multiplied by the dpi factor. A script step waits until the window is visible,
// takes a screenshot, walks the tree of controls and closes the window, while the test itself is
// blocked in the modal call. The expected factor comes from a global that starts at the screen's
// dpi and that one test changes for a while. Lengths may be off by one pixel, and texts are
// measured here separately from the drawing code.
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Read once, before any test runs, and defined ahead of CheckDpi, which starts from it.
const int Dpi = ScreenDpi();
// The dpi the checks expect a form at: the screen's, or the one a test has told the form.
int CheckDpi = Dpi;
// Follows CheckDpi, not the screen: 120 gives 1.25, 144 gives 1.5 and 192 gives 2.
double Factor() { return CheckDpi / 96.0; }

HWND Wnd(ui::TWinControl& c) { return HWND(ui::Application.Backend().Handle(c)); }

// Named after the screen's dpi, even while the checks expect another one.
std::string ShotName(const char* window) { return std::string(window) + "_" + std::to_string(Dpi) + ".bmp"; }

void Screenshot(HWND window, const char* name) {
  // Forces the window and its children to paint before the picture is taken; otherwise parts not
  // yet drawn could be captured.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  driver::Screenshot(window, ShotName(name));
}

// The size of a text in a font, measured apart from the drawing code.
SIZE Extent(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  // The old font goes back first: a font still selected into a device context cannot be deleted,
  // and CheckControls deletes the one it passes in.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}

// How far a letter's ink leans out beyond its advance (italics).
int Overhang(HFONT font, wchar_t letter) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  ABC abc{};
  // A negative abcC means that the ink passes the advance width, so -2 gives an overhang of 2 and
  // a positive value gives 0. The call works for TrueType fonts only; for others abc stays zero
  // and so does the result.
  GetCharABCWidthsW(dc, letter, letter, &abc);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return abc.abcC < 0 ? -abc.abcC : 0;
}

int CharHeight(HFONT font) {
  LOGFONTW face{};
  GetObjectW(font, sizeof face, &face);
  // Windows stores a character height as a negative lfHeight, hence the absolute value.
  return std::abs(face.lfHeight);
}

RECT InParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // Turns screen coordinates into those of the parent's client area, which is what the designed
  // bounds refer to. The rectangle is passed as two points, its top left and bottom right corners.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring Unprefixed(std::wstring text) {
  // The ampersand marks the access key and is not drawn, so measuring it would make the text seem
  // too wide.
  std::erase(text, L'&');
  return text;
}

// A 96-dpi length shown at the prefix's dpi: within a pixel of the exact product.
#define EXPECT_SCALED(shown, design, what) EXPECT_LE(std::abs((shown) - (design) * Factor()), 1.0) << (what)

// Text of a button-like window fits inside its frame (and beside its check mark).
void ExpectButtonTextFits(HWND h, const std::string& name) {
  RECT client;
  GetClientRect(h, &client);
  const std::wstring text = Unprefixed(driver::Text(h));
  // A button with only a picture has no text to cut.
  if (text.empty()) return;
  const SIZE s = Extent(HFONT(SendMessageW(h, WM_GETFONT, 0, 0)), text);
  const LONG type = driver::ButtonType(h);
  const bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  // A check box or radio button loses 13 pixels for the mark and 4 for the gap, scaled with the
  // dpi: at 192 that is 34, so a client width of 200 leaves 166. Other buttons lose a fixed 4
  // pixels for the frame.
  const int room = check ? client.right - ui::ScaleToDpi(13 + 4, CheckDpi) : client.right - 4;
  EXPECT_LE(s.cx, room) << name << ": \"" << ui::Narrow(text) << "\" is cut";
  EXPECT_LE(s.cy, client.bottom) << name;
}

void CheckGrid(ui::TCustomDBGrid& grid, HWND lv) {
  HWND header = ListView_GetHeader(lv);
  const int lineHeight = CharHeight(HFONT(SendMessageW(header, WM_GETFONT, 0, 0)));
  RECT headerRect;
  GetClientRect(header, &headerRect);
  // The header must hold all its title lines, so two lines of a 20 pixel font need at least 40
  // pixels.
  if (grid.Options.Titles) { EXPECT_GE(headerRect.bottom, grid.TitleLines * lineHeight) << grid.Name(); }
  // These are the designed widths; the list view's columns are compared with them after scaling.
  const std::vector<int> widths = grid.ColumnWidths();
  for (int i = 0; i < grid.ColumnCount(); ++i)
    EXPECT_SCALED(ListView_GetColumnWidth(lv, i), widths[std::size_t(i)], grid.Name() + " column " + std::to_string(i));
  // An empty grid has no row to measure, so the row height is then left unchecked.
  if (ListView_GetItemCount(lv) > 0) {
    RECT row;
    ListView_GetItemRect(lv, 0, &row, LVIR_BOUNDS);
    EXPECT_GE(row.bottom - row.top, CharHeight(HFONT(SendMessageW(lv, WM_GETFONT, 0, 0)))) << grid.Name() << " rows";
  }
}

void CheckSpeedBar(HWND barWindow) {
  for (HWND b = GetWindow(barWindow, GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT)) {
    // The bar's buttons carry their item in a window property; child windows without it are passed
    // over. The item holds the designed bounds, the window the real ones.
    auto* item = static_cast<ui::TSpeedItem*>(GetPropW(b, L"TbUiItem"));
    if (!item) continue;
    const RECT r = InParent(b);
    EXPECT_SCALED(r.left, item->Bounds().Left, item->Name());
    EXPECT_SCALED(r.top, item->Bounds().Top, item->Name());
    EXPECT_SCALED(r.right - r.left, item->Bounds().Width, item->Name());
    if (auto* picture = HBITMAP(SendMessageW(b, BM_GETIMAGE, IMAGE_BITMAP, 0))) {
      BITMAP info{};
      GetObjectW(picture, sizeof info, &info);
      // The pictures are 16 pixels wide by design, so 24 are expected at 144 dpi and 32 at 192.
      // They must also leave 4 pixels of the button free in each direction.
      EXPECT_SCALED(info.bmWidth, 16, item->Name() + " picture");
      RECT client;
      GetClientRect(b, &client);
      EXPECT_LE(info.bmWidth, client.right - 4) << item->Name();
      EXPECT_LE(info.bmHeight, client.bottom - 4) << item->Name();
    }
  }
}

// Every control of a form, its windowed ones and the ones its parent paints.
void CheckControls(ui::TWinControl& parent, HWND parentWindow) {
  // Needed for labels, which may grow beyond their box but not beyond their parent.
  RECT parentClient;
  GetClientRect(parentWindow, &parentClient);
  for (ui::TControl* c : parent.Controls()) {
    // A hidden control is skipped together with everything inside it.
    if (!c->Showing()) continue;
    const ui::TRect b = c->Bounds();
    const std::string name = c->Name().empty() ? std::string(c->ClassName()) : c->Name();
    if (auto* label = dynamic_cast<ui::TLabel*>(c)) {
      HDC dc = GetDC(parentWindow);
      // A label has no window to measure, so its place is asked from the layout code, with a
      // device context of the parent that paints it.
      const ui::TRect shown = ui::ShownLabelBounds(*label, dc, CheckDpi);
      ReleaseDC(parentWindow, dc);
      // Built anew from the design, so the measurement does not depend on the font the painting
      // code made. The minus sign asks for a character height: 37 at 144 dpi is 55.5, which rounds
      // to 56.
      HFONT font = CreateFontW(-int(std::lround(label->Font().Height() * Factor())), 0, 0, 0,
                               label->Font().Bold ? FW_BOLD : FW_NORMAL, label->Font().Italic, FALSE, FALSE,
                               RUSSIAN_CHARSET, 0, 0, 0, 0, ui::Widen(label->Font().Name).c_str());
      const std::wstring caption = ui::Widen(label->Caption());
      SIZE s = Extent(font, caption);
      // The last letter of an italic text leans out beyond its advance and would be cut if only
      // the advance widths were counted. The check for an empty caption also protects back().
      if (!caption.empty()) s.cx += Overhang(font, caption.back());
      DeleteObject(font);
      if (!label->WordWrap) { EXPECT_LE(s.cx, shown.Width) << name << ": \"" << label->Caption() << "\" is cut"; }
      // A wrapped label may break its text into lines, so for it only a height above zero is
      // required, and its width is not compared with the text.
      EXPECT_LE(label->WordWrap ? 1 : s.cy, shown.Height) << name;
      EXPECT_LE(shown.Right(), parentClient.right) << name << " runs out of its parent";
      EXPECT_SCALED(shown.Top, b.Top, name);
      // A label that grew to fit its text may also start elsewhere, so the left edge is compared
      // only when the label kept its designed width.
      if (shown.Width == ui::ScaleToDpi(b.Width, CheckDpi)) {
        EXPECT_SCALED(shown.Left, b.Left, name);
      }
      continue;
    }
    auto* w = dynamic_cast<ui::TWinControl*>(c);
    auto* peer = w ? dynamic_cast<ui::TWindowPeer*>(w->Peer()) : nullptr;
    // Controls without a window of their own, other than the labels above, offer nothing to
    // measure here.
    if (!peer) continue;
    HWND h = peer->Hwnd();
    const RECT r = InParent(h);
    EXPECT_SCALED(r.left, b.Left, name);
    EXPECT_SCALED(r.top, b.Top, name);
    // The width of a file name edit is left out, and so is the height of a combo box, which
    // Windows derives from its font and not from the requested size.
    if (!dynamic_cast<ui::TFilenameEdit*>(c)) { EXPECT_SCALED(r.right - r.left, b.Width, name); }
    if (!dynamic_cast<ui::TComboBox*>(c)) { EXPECT_SCALED(r.bottom - r.top, b.Height, name); }
    if (auto* font = HFONT(SendMessageW(h, WM_GETFONT, 0, 0))) {   // panels and pages keep none
      EXPECT_LE(std::abs(CharHeight(font) - c->Font().Height() * Factor()), 1.0) << name << " font";
    }
    const std::wstring cls = driver::ClassOf(h);
    if (cls == L"Button") ExpectButtonTextFits(h, name);
    // Only single-line edits: a multiline one may hold more text than it shows.
    if (cls == L"Edit" && !(GetWindowLongW(h, GWL_STYLE) & ES_MULTILINE)) {
      RECT client;
      GetClientRect(h, &client);
      EXPECT_LE(CharHeight(HFONT(SendMessageW(h, WM_GETFONT, 0, 0))), client.bottom) << name << " text is cut";
    }
    if (auto* grid = dynamic_cast<ui::TCustomDBGrid*>(c)) CheckGrid(*grid, h);
    if (dynamic_cast<ui::TSpeedBar*>(c)) CheckSpeedBar(h);
    // The tabs are items inside the tab control and not child windows, so they are read and
    // measured one by one through its messages.
    if (cls == WC_TABCONTROLW) {
      HFONT font = HFONT(SendMessageW(h, WM_GETFONT, 0, 0));
      for (int i = 0; i < TabCtrl_GetItemCount(h); ++i) {
        wchar_t text[128] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 127;
        TabCtrl_GetItem(h, i, &item);
        RECT tab;
        TabCtrl_GetItemRect(h, i, &tab);
        EXPECT_LE(Extent(font, text).cx, tab.right - tab.left) << name << " tab " << i;
        EXPECT_LE(CharHeight(font), tab.bottom - tab.top) << name << " tab " << i;
      }
    }
    // Goes down with the control's own window as the new parent, because bounds are relative to
    // the direct parent. The window test above also ensures that w is not null here.
    CheckControls(*w, h);
  }
}

void CheckForm(ui::TForm& form) {
  HWND h = Wnd(form);
  RECT client;
  // The design fixes the client area, so that is what gets compared; the outer frame only tells
  // whether the system had to cut the form. Width and height are judged apart, so a form too wide
  // for the screen still has its height checked.
  GetClientRect(h, &client);
  // A form larger than the screen (680 wide at 192 dpi on 1280 pixels) is cut to it by the system.
  RECT frame;
  GetWindowRect(h, &frame);
  if (frame.right - frame.left < GetSystemMetrics(SM_CXSCREEN)) {
    EXPECT_SCALED(client.right, form.ClientWidth(), form.Name() + " width");
  }
  if (frame.bottom - frame.top < GetSystemMetrics(SM_CYSCREEN)) {
    EXPECT_SCALED(client.bottom, form.ClientHeight(), form.Name() + " height");
  }
  CheckControls(form, h);
}

// Shows a form modally, checks and photographs it, and closes it.
void ShowAndCheck(ui::TForm& form, const char* shot) {
  // Set only after the checks have run, so a form that never became visible cannot pass unnoticed.
  bool checked = false;
  const bool ran = driver::RunScript({[&] {
                                        HWND h = Wnd(form);
                                        // Returning false leaves the step to be tried again later,
                                        // once the window is on the screen.
                                        if (!IsWindowVisible(h)) return false;
                                        Screenshot(h, shot);
                                        CheckForm(form);
                                        checked = true;
                                        // Posted, not called, so the window closes after this step
                                        // has returned.
                                        form.PostClose();
                                        return true;
                                      }},
                                     [&] { form.ShowModal(); });
  EXPECT_TRUE(ran && checked) << shot;
}

class ScaledForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without this check a wrong dpi setting would go unnoticed, because the expectations are
    // computed from the same screen dpi. The ordinary run leaves the variable unset and accepts
    // any dpi.
    if (const char* expected = std::getenv("TB_EXPECT_DPI")) { ASSERT_EQ(Dpi, std::atoi(expected)); }
    ui::UseWin32Backend();
  }
  void SetUp() override {
    // Comes before the forms are created, since they read their tables from this folder.
    strModuleDir = std::filesystem::current_path().string() + "\\";
    // Inputs set by the test before would otherwise carry over into this one.
    ResetInputs();
    // Each test gets a main window, even one that shows another form: the message box test uses it
    // as owner and the preview test takes the report from it.
    Main = ui::CreateForm<TMainForm>();
    MainForm = Main.get();
  }
  void TearDown() override {
    // The global is cleared before the form it points to is destroyed.
    MainForm = nullptr;
    Main.reset();
  }
  ui::TFormPtr<TMainForm> Main;
};

TEST_F(ScaledForms, MainWindowWithItsPictureAndTitle) { ShowAndCheck(*Main, "main"); }

// A label whose text is wider than its box in the font used grows to its text and is painted whole:
// its ink reaches beyond the box's right edge.
struct TTitleForm : ui::TForm {
  ui::TLabel& Title = Add<ui::TLabel>("Title");
  TTitleForm() {
    SetClientSize(320, 60);
    Title.SetParent(this);
    Title.SetBounds(8, 5, 120, 43);   // far narrower than the text
    Title.SetCaption("TORVS 5.1");
    ui::TFont font;
    font.Name = "Liberation Sans";
    font.SetHeight(37);
    font.Bold = font.Italic = true;
    // Navy is RGB(0, 0, 128), the colour the test below counts.
    font.Color = ui::clNavy;
    Title.SetFont(font);
  }
};

TEST_F(ScaledForms, ALabelTooNarrowForItsTextGrowsAndIsPaintedWhole) {
  auto form = ui::CreateForm<TTitleForm>();
  int beyondBox = 0;
  const bool ran = driver::RunScript({[&] {
                                        HWND h = Wnd(*form);
                                        if (!IsWindowVisible(h)) return false;
                                        // The form itself paints the label, so no child windows
                                        // need to be redrawn here.
                                        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
                                        Screenshot(h, "grown_label");
                                        HDC dc = GetDC(h);
                                        RECT client;
                                        GetClientRect(h, &client);
                                        // Starts at the scaled right edge of the designed box, 128
                                        // at 96 dpi and 192 at 144, so each navy pixel found was
                                        // painted outside that box. Blended pixels at the edges of
                                        // letters have other colours and do not count.
                                        for (int x = ui::ScaleToDpi(8 + 120, Dpi); x < client.right; ++x)
                                          for (int y = 0; y < client.bottom; ++y) beyondBox += GetPixel(dc, x, y) == RGB(0, 0, 128);
                                        ReleaseDC(h, dc);
                                        // Also checks that the grown label holds its whole text
                                        // and stays inside the form.
                                        CheckForm(*form);
                                        form->PostClose();
                                        return true;
                                      }},
                                     [&] { form->ShowModal(); });
  EXPECT_TRUE(ran);
  // Ink covers an area, so the threshold grows with the square of the factor: 20 pixels at 96 dpi,
  // 45 at 144 and 80 at 192.
  EXPECT_GT(beyondBox, 20 * Factor() * Factor()) << "the text beyond the 96-dpi box is painted";
}

TEST_F(ScaledForms, ProjectFormBothPages) {
  // The inputs are in place before the form is created.
  reP1 = 0.1, reW1 = 1000, reU = 2, inZ1 = 20, inRollersInside = 2;
  auto form = ui::CreateForm<TFormProj>();
  FormProj = form.get();
  // Stops here if the tables are missing, so that this does not appear as a series of layout
  // errors.
  ASSERT_TRUE(form->TablesFound());
  ShowAndCheck(*form, "proj");
  FormProj = nullptr;
}

TEST_F(ScaledForms, VariantTableWithItsGridAndSpeedBar) {
  // This form is never shown; it is created because the calculation object is expected to exist
  // once it does.
  auto formProj = ui::CreateForm<TFormProj>();
  FormProj = formProj.get();
  ASSERT_NE(ToothedBelt, nullptr);
  reP1 = 2.2, reW1 = 1450, reU = 2.5, inZ1 = 20, reKd = 1.4, inBeltType = 1, reM = 4;
  // Repeats the values assigned to the globals above, so the calculation and the form start from
  // the same inputs. The calculation has to be loaded before the table form is created.
  ToothedBelt->SetInputData({0, TablesDirOf(strModuleDir), 1, 2.2, 1450, 2.5, 4, 20, 0, 0, 1.4});
  ToothedBelt->LoadDriveParams();
  auto form = ui::CreateForm<TFormResProjCalc>();
  ShowAndCheck(*form, "variants");
  FormProj = nullptr;
}

// A per-monitor aware host's window moved to another screen gets WM_DPICHANGED with the place the
// system suggests. One screen under Wine: the dpi stays, so the form must go to the suggested place
// and rebuild its fonts, columns and buttons with the same layout as before.
TEST_F(ScaledForms, DpiChangeRebuildsTheFormAtTheSuggestedPlace) {
  auto formProj = ui::CreateForm<TFormProj>();
  FormProj = formProj.get();
  reP1 = 2.2, reW1 = 1450, reU = 2.5, inZ1 = 20, reKd = 1.4, inBeltType = 1, reM = 4;
  ToothedBelt->SetInputData({0, TablesDirOf(strModuleDir), 1, 2.2, 1450, 2.5, 4, 20, 0, 0, 1.4});
  ToothedBelt->LoadDriveParams();
  auto form = ui::CreateForm<TFormResProjCalc>();
  RECT before{}, after{}, suggested{};
  const bool ran = driver::RunScript({[&] {
                                        HWND h = Wnd(*form);
                                        if (!IsWindowVisible(h)) return false;
                                        GetWindowRect(h, &before);
                                        suggested = before;
                                        // Moves the rectangle by 40 and 30 pixels without changing
                                        // its size, so position and size can be checked
                                        // separately.
                                        OffsetRect(&suggested, 40, 30);
                                        // Sent and not posted: when the call returns the form has
                                        // dealt with the message, and its new place can be read at
                                        // once. The first argument carries the dpi for both axes.
                                        SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), LPARAM(&suggested));
                                        GetWindowRect(h, &after);
                                        CheckForm(*form);
                                        form->PostClose();
                                        return true;
                                      }},
                                     [&] { form->ShowModal(); });
  EXPECT_TRUE(ran);
  EXPECT_EQ(after.left, suggested.left);
  EXPECT_EQ(after.top, suggested.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  // These inputs give 24 variants; a rebuild that lost or repeated rows would change the count.
  EXPECT_EQ(ListView_GetItemCount(Wnd(form->DBGrid)), 24) << "the rows stay";
  FormProj = nullptr;
}

// Moved from a screen of 96 dpi to one of 144, a per-monitor aware host's form gets WM_DPICHANGED
// with 144 and the rectangle the system suggests (here the client area at 144 in the frame it has).
// Every control takes the 144-dpi layout and font, and the form that rectangle.
TEST_F(ScaledForms, DpiChangeFrom96To144TakesTheNewLayoutFontsAndSuggestedRectangle) {
  // The expected layout is worked out as 3/2 of the design, starting from a 96-dpi window.
  if (Dpi != 96) GTEST_SKIP() << "a change from 96 dpi";
  auto formProj = ui::CreateForm<TFormProj>();
  FormProj = formProj.get();
  reP1 = 2.2, reW1 = 1450, reU = 2.5, inZ1 = 20, reKd = 1.4, inBeltType = 1, reM = 4;
  ToothedBelt->SetInputData({0, TablesDirOf(strModuleDir), 1, 2.2, 1450, 2.5, 4, 20, 0, 0, 1.4});
  ToothedBelt->LoadDriveParams();
  auto variants = ui::CreateForm<TFormResProjCalc>();
  const struct {
    ui::TForm* form;
    const char* shot;
  } forms[] = {{Main.get(), "main_dpi_96_to_144.bmp"},
               {formProj.get(), "proj_dpi_96_to_144.bmp"},
               {variants.get(), "variants_dpi_96_to_144.bmp"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.form->Name());
    RECT suggested{}, after{};
    const bool ran = driver::RunScript({[&] {
                                          HWND h = Wnd(*f.form);
                                          if (!IsWindowVisible(h)) return false;
                                          RECT frame{}, client{};
                                          GetWindowRect(h, &frame);
                                          GetClientRect(h, &client);
                                          suggested.left = 30, suggested.top = 20;   // all on the screen, for the shot
                                          // Keeps the present frame and enlarges only the client
                                          // area: a designed width of 630 becomes 945 plus the
                                          // same borders. An odd length loses half a pixel in the
                                          // division, which the tolerance covers.
                                          suggested.right = suggested.left + (frame.right - frame.left - client.right) +
                                                            f.form->ClientWidth() * 3 / 2;
                                          suggested.bottom = suggested.top + (frame.bottom - frame.top - client.bottom) +
                                                             f.form->ClientHeight() * 3 / 2;
                                          SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(144, 144), LPARAM(&suggested));
                                          GetWindowRect(h, &after);
                                          // The screen still reports 96, so the checks are told to
                                          // expect 144. The value is put back right after them,
                                          // because later forms and tests use the same global.
                                          CheckDpi = 144;
                                          CheckForm(*f.form);
                                          CheckDpi = Dpi;
                                          return true;
                                        },
                                        [&] {  // a tick later, once the form has painted itself anew
                                          // Calls the driver directly: the local helper would
                                          // force a repaint and add 96 to the name, while this
                                          // picture has to show what the form painted by itself.
                                          driver::Screenshot(Wnd(*f.form), f.shot);
                                          f.form->PostClose();
                                          return true;
                                        }},
                                       [&] { f.form->ShowModal(); });
    EXPECT_TRUE(ran);
    // All four edges are compared, so the form must take the suggested size as well as the
    // position.
    EXPECT_EQ(after.left, suggested.left);
    EXPECT_EQ(after.top, suggested.top);
    EXPECT_EQ(after.right, suggested.right);
    EXPECT_EQ(after.bottom, suggested.bottom);
  }
  EXPECT_EQ(ListView_GetItemCount(Wnd(variants->DBGrid)), 24) << "the rows stay";
  FormProj = nullptr;
}

TEST_F(ScaledForms, ReadDataDialog) {
  auto form = ui::CreateForm<TFormReadData>();
  ShowAndCheck(*form, "readdata");
}

TEST_F(ScaledForms, MessageBoxOverTheMainWindow) {
  const std::string Text = "Дальнейший расчёт зубчато-ременной передачи невозможен.";
  std::wstring text;
  const bool ran = driver::RunScript(
      {[&] {
         // Finds the box and also fetches its text, which is compared with the original at the
         // end.
         HWND box = driver::FindMessageBox(&text);
         if (!box || !IsWindowVisible(box)) return false;
         Screenshot(box, "messagebox");
         // The system's own box: its text may wrap, but keeps to the room of the box.
         HWND label = GetDlgItem(box, 0xFFFF);
         RECT r, needed{0, 0, 0, 0};
         GetClientRect(label, &r);
         // The label's width is given to the measurement, so DrawTextW wraps the text at that
         // width and reports the height it needs. The width grows only if a single word is too
         // long for it.
         needed.right = r.right;
         HDC dc = GetDC(label);
         HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(label, WM_GETFONT, 0, 0)));
         DrawTextW(dc, text.c_str(), int(text.size()), &needed, DT_WORDBREAK | DT_CALCRECT);
         SelectObject(dc, old);
         ReleaseDC(label, dc);
         EXPECT_LE(needed.bottom, r.bottom);
         EXPECT_LE(needed.right, r.right);
         PostMessageW(box, WM_COMMAND, IDOK, 0);
         return true;
       }},
      [&] { ui::ShowMessageBox(Text, "Ошибка", ui::mbOk | ui::mbIconError, ui::TWindowHandle(Wnd(*Main))); });
  EXPECT_TRUE(ran);
  // Also shows that the Russian text reaches the system box unchanged.
  EXPECT_EQ(text, ui::Widen(Text));
}

TEST_F(ScaledForms, ReportPreviewToolbar) {
  // The report is filled by hand, without a calculation, but the figures agree with each other:
  // 1450 / 3 is 483.333, 18 and 54 times 3 give 54 and 162, and 112 times 9.425 is about 1055.6.
  reP1 = 2.5, reW1 = 1450, reW2 = 483.333, reU = 3, inBeltType = 1, reKd = 1.2;
  strBeltSign = "ОСТ 38 05114-76", reM = 3, reP = 9.425, inZ1 = 18, inZ2 = 54;
  reD1 = 54, reD2 = 162, reDa1 = 53.4, reDa2 = 161.4, reDf1 = 46.8, reDf2 = 154.8;
  inZp = 112, reA = 347.285, reLp = 1055.575;
  bool checked = false;
  const bool ran = driver::RunScript(
      {[&] {
         // Looked up by its window class, because the preview is reached here as a plain window
         // and not as a form with controls to walk.
         HWND preview = driver::FindOwnWindowOfClass(L"TbReportPreview");
         if (!preview || !IsWindowVisible(preview)) return false;
         Screenshot(preview, "preview");
         int buttons = 0;
         for (HWND c = GetWindow(preview, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
           const std::wstring cls = driver::ClassOf(c);
           const RECT r = InParent(c);
           if (cls == L"Button") {
             ++buttons;
             ExpectButtonTextFits(c, "preview button");
             // Design values at 96 dpi: a height of 24 becomes 36 at 144, and a top of 5 becomes
             // 7.5, for which both 7 and 8 pass.
             EXPECT_SCALED(r.bottom - r.top, 24, "preview button height");
             EXPECT_SCALED(r.top, 5, "preview button top");
           }
           if (cls == L"TbReportPreviewPage") { EXPECT_SCALED(r.top, 34, "preview page top"); }
           // The page is left out of the font check, which is meant for the toolbar's own
           // controls.
           if (cls != L"TbReportPreviewPage") {
             EXPECT_SCALED(CharHeight(HFONT(SendMessageW(c, WM_GETFONT, 0, 0))), 11, "preview toolbar font");
           }
         }
         // The loop would also pass with no button at all, so their number is checked as well.
         EXPECT_EQ(buttons, 4);
         checked = true;
         PostMessageW(preview, WM_CLOSE, 0, 0);
         return true;
       }},
      [&] { ShowResultReport(Main->frReport); });
  EXPECT_TRUE(ran && checked);
}

}  // namespace
