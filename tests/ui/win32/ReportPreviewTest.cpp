// The preview window of the Win32 back end, driven from timers inside its own modal loop: the report
// of the current state, shown anew for each variant, zoom, print and close.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/CalcState.h"
#include "host/files/ReportValues.h"
#include "report/Report.h"
#include "tests/support/WindowDriver.h"
#include "ui/Backend.h"
#include "ui/Forms.h"
#include "ui/win32/ReportPreview.h"
#include "ui/win32/Win32Backend.h"

namespace {

std::function<bool()> gStep;   // runs on every timer tick until it gives true

void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
  if (gStep && gStep()) {
    gStep = nullptr;
    KillTimer(nullptr, id);
  }
}

HWND FindPreview() { return driver::FindOwnWindowOfClass(L"TbReportPreview"); }

HWND Child(HWND parent, int id) { return GetDlgItem(parent, id); }

std::string ModuleDir() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.rfind('\\') + 1);
}

std::vector<std::string> Texts(const TReportLayout& layout) {
  std::vector<std::string> texts;
  for (const auto& item : layout.Pages.at(0).Items)
    if (auto* t = std::get_if<TTextItem>(&item)) texts.push_back(t->Text);
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct TVariant {
  std::uint16_t zp;
  double a, lp;
};

void SetVariant(const TVariant& v) {
  reP1 = 2.5, reW1 = 1450, reW2 = 483.333, reU = 3, inBeltType = 1, reKd = 1.2;
  strBeltSign = "ОСТ 38 05114-76", reM = 3, reP = 9.425, inZ1 = 18, inZ2 = 54;
  reD1 = 54, reD2 = 162, reDa1 = 53.4, reDa2 = 161.4, reDf1 = 46.8, reDf2 = 154.8;
  inZp = v.zp, reA = v.a, reLp = v.lp;
}

class PreviewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    strModuleDir = ModuleDir();   // the build tree's top folder holds Forms\Report\ToothedBelt.frf
    FOwner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
    SetActiveWindow(FOwner);
    ui::UseWin32Backend();
    ui::Application.SetOwnerWindow(ui::TWindowHandle(FOwner));
    FReport.Preview = [](const TReportLayout& layout) { ui::Application.Backend().PreviewReport(layout, 0); };
  }
  void TearDown() override {
    ui::Application.SetOwnerWindow(0);
    DestroyWindow(FOwner);
  }

  // Shows the result report; step runs on timer ticks while the preview is open.
  void Show(std::function<bool(HWND preview)> step) {
    int ticks = 0;
    gStep = [&, step] {
      HWND preview = FindPreview();
      if (++ticks > 200) {   // 10 s: a stuck preview fails the test, closed tick by tick, instead of hanging it
        if (ticks == 201) ADD_FAILURE() << "the preview did not close";
        if (HWND dialog = driver::FindMessageBox()) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        if (preview) PostMessageW(preview, WM_CLOSE, 0, 0);
        return false;
      }
      return preview && step(preview);
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    ShowResultReport(FReport);
    KillTimer(nullptr, timer);
    gStep = nullptr;
  }

  HWND FOwner = nullptr;
  TReport FReport;
};

TEST_F(PreviewWindow, EachViewShowsTheVariantJustChosenAndEscapeCloses) {
  const TVariant rows[] = {{112, 347.285, 1055.575}, {118, 375.561, 1112.124}};
  std::vector<std::vector<std::string>> shown;
  int row = 0;
  for (const auto& v : rows) {
    SetVariant(v);
    ++row;
    Show([&](HWND preview) {
      EXPECT_FALSE(IsWindowEnabled(FOwner)) << "modal above its owner";
      const TReportLayout* layout = ui::PreviewedLayout(preview);
      if (!layout) return false;
      shown.push_back(Texts(*layout));
      std::string name = "report_preview_row" + std::to_string(row);
      EXPECT_TRUE(ui::SavePreviewPage(preview, strModuleDir + name + "_page.bmp"));
      driver::Screenshot(preview, strModuleDir + name + "_window.bmp");
      PostMessageW(GetFocus() ? GetFocus() : preview, WM_KEYDOWN, VK_ESCAPE, 0);
      return true;
    });
    EXPECT_TRUE(IsWindowEnabled(FOwner));
    EXPECT_EQ(FindPreview(), nullptr);
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(Has(shown[0], " 347.285") && Has(shown[0], "112") && Has(shown[0], "1055.575"));
  EXPECT_TRUE(Has(shown[1], " 375.561") && Has(shown[1], "118") && Has(shown[1], "1112.124"));
  EXPECT_FALSE(Has(shown[1], " 347.285"));
  EXPECT_TRUE(Has(shown[1], "ОСТ 38 05114-76"));
}

// The fitter's numbers on the result sheet's second page: the page button turns to it, it shows the
// current values, and it can be saved as a picture like the first.
TEST_F(PreviewWindow, TheFittersNumbersAreOnTheSecondSheet) {
  SetVariant({53, 173.434, 832.522});
  reF0 = 121.047, reAex = 173.381, reSpan = 166.015, reFreq = 79.21, reDefl = 2.656, reFdef = 7.747, reFr0 = 231.808;
  std::size_t pages = 0;
  std::vector<std::string> second;
  std::wstring label;
  int step = 0;
  Show([&](HWND preview) {
    const TReportLayout* layout = ui::PreviewedLayout(preview);
    if (!layout) return false;
    if (step++ == 0) {
      pages = layout->Pages.size();
      for (const auto& item : layout->Pages.at(pages - 1).Items)
        if (auto* t = std::get_if<TTextItem>(&item)) second.push_back(t->Text);
      PostMessageW(Child(preview, 104), BM_CLICK, 0, 0);   // ">"
      return false;
    }
    label = driver::Text(Child(preview, 105));   // "Страница 2 из 2"
    EXPECT_TRUE(ui::SavePreviewPage(preview, strModuleDir + "report_preview_fitter_page.bmp"));
    driver::Screenshot(preview, strModuleDir + "report_preview_fitter_window.bmp");
    PostMessageW(preview, WM_CLOSE, 0, 0);
    return true;
  });
  EXPECT_EQ(pages, 2u);
  EXPECT_EQ(label, L"Страница 2 из 2");
  EXPECT_TRUE(Has(second, "6. Монтаж и натяжение ремня"));
  for (const char* value : {" 173.434", " 173.381", " 166.015", " 121.047", "  79.210", "   2.656", "   7.747", " 231.808"})
    EXPECT_TRUE(Has(second, value)) << value;
}

TEST_F(PreviewWindow, ZoomChangesThePaperSizeAndCloseButtonEndsIt) {
  SetVariant({112, 347.285, 1055.575});
  std::vector<int> widths;
  int stage = 0;
  Show([&](HWND preview) {
    HWND canvas = FindWindowExW(preview, nullptr, L"TbReportPreviewPage", nullptr);
    HWND zoom = Child(preview, 102);
    SCROLLINFO si{};
    si.cbSize = sizeof si, si.fMask = SIF_RANGE;
    GetScrollInfo(canvas, SB_HORZ, &si);
    widths.push_back(si.nMax);
    if (stage < 2) {
      SendMessageW(zoom, CB_SETCURSEL, stage == 0 ? 2 : 4, 0);   // 100 %, then 200 %
      SendMessageW(preview, WM_COMMAND, MAKEWPARAM(102, CBN_SELCHANGE), LPARAM(zoom));
      ++stage;
      return false;
    }
    PostMessageW(Child(preview, 106), BM_CLICK, 0, 0);   // "Закрыть"
    return true;
  });
  ASSERT_EQ(widths.size(), 3u);
  // At 96 dpi a 210 mm page is 794 pixels wide; 200 % doubles it (plus the margins around the paper).
  EXPECT_NEAR(widths[1], 794 + 24, 3);
  EXPECT_NEAR(widths[2], 2 * 794 + 24, 3);
  EXPECT_LT(widths[0], widths[1]) << "the whole page fits the window at first";
}

// Printing goes through the system's print dialog (which itself tells of a missing printer); the
// preview stays open behind it, and no second message follows the system's.
TEST_F(PreviewWindow, PrintAsksTheSystemAndKeepsThePreviewOpen) {
  SetVariant({112, 347.285, 1055.575});
  int stage = 0, quietTicks = 0;
  std::vector<std::wstring> dialogs;
  Show([&](HWND preview) {
    if (stage == 0) {
      PostMessageW(Child(preview, 101), BM_CLICK, 0, 0);   // "Печать..."
      ++stage;
      return false;
    }
    if (HWND dialog = driver::FindMessageBox()) {
      wchar_t text[512] = {};
      GetDlgItemTextW(dialog, 0xFFFF, text, 512);   // a message box's text; none in the print dialog
      dialogs.push_back(text);
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      quietTicks = 0;
      return false;
    }
    if (dialogs.empty() || ++quietTicks < 10) return false;
    EXPECT_TRUE(IsWindowVisible(preview));
    PostMessageW(preview, WM_CLOSE, 0, 0);
    return true;
  });
  EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(PreviewWindow, MissingTemplateOpensNothing) {
  strModuleDir = "C:\\no-such-folder\\";
  Show([](HWND preview) {
    ADD_FAILURE() << "a preview opened";
    PostMessageW(preview, WM_CLOSE, 0, 0);
    return true;
  });
}

}  // namespace
