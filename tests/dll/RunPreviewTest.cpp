// The real library under Wine, driven through its windows: a data file looked at in the read-data
// dialog and loaded, the project calculated, and the result report previewed for two rows of the
// variant table in turn.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "i18n/text/Cp1251.h"
#include "tests/dll/LibraryHost.h"
#include "tests/support/WindowDriver.h"

namespace {

const std::wstring ReadCaption = L"Чтение исходных данных";

// Written to disk as code page 1251 by SetUp. The two section headers, S1 and the eight keys of
// IniData make the 11 rows the test expects in the dialog.
const char DataFile[] =
    "[SubjectCalc]\r\nS1=Привод ленточного конвейера\r\n[IniData]\r\nreP1=2.500\r\nreW1=1450.000\r\n"
    "inBeltType=1\r\ninRollersInside=0\r\ninRollerOutside=0\r\nreKd=1.000\r\nreU=3.000\r\ninZ1=18\r\n";

HWND Preview() { return driver::FindOwnWindowOfClass(L"TbReportPreview"); }

// The report's text is read from the page, a child window of the preview, not from the preview
// frame.
std::wstring PreviewText(HWND preview) {
  return driver::Text(FindWindowExW(preview, nullptr, L"TbReportPreviewPage", nullptr));
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

class RunPreview : public ::testing::Test {
 protected:
  // TEMP is set before the library is loaded and run. A failed ASSERT here skips the test body but
  // not TearDown, which therefore checks FLibrary before freeing it.
  void SetUp() override {
    FDir = std::filesystem::absolute("report_win32_run_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(FDir);
    FDataFile = (FDir / "drive.toothedbelt_dat").string();
    std::ofstream(FDataFile, std::ios::binary) << Utf8ToCp1251(DataFile).Bytes;
    SetEnvironmentVariableA("TEMP", FDir.string().c_str());
    FHost = CreateWindowExW(0, L"STATIC", L"Хост", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                            nullptr, nullptr);
    FLibrary = LoadLibraryW(L"Torv_ToothedBeltW.dll");
    ASSERT_NE(FLibrary, nullptr) << GetLastError();
    FRun = reinterpret_cast<TRun>(reinterpret_cast<void*>(GetProcAddress(FLibrary, "Run_ToothedBeltCalc")));
    ASSERT_NE(FRun, nullptr);
  }
  void TearDown() override {
    // Destroying the host also destroys the windows it owns, so this comes before FreeLibrary,
    // while the library's window procedures are still in memory.
    DestroyWindow(FHost);
    if (FLibrary) FreeLibrary(FLibrary);
    std::error_code ignored;
    std::filesystem::remove_all(FDir, ignored);
  }

  // Selects a row of the variant table and views it; the preview's text and the row's cells are kept.
  std::vector<driver::TStep> ViewRow(int row, const std::string& shot) {
    // The steps run after ViewRow has returned, so row and shot are captured by value. A step
    // returns false while what it waits for is not there yet.
    return {
        [=, this] {
          HWND table = driver::FindOwnWindow(VariantsCaption);
          // Waiting for the earlier preview to go keeps the next step from reading the old report
          // as that of the new row.
          if (!table || Preview()) return false;
          const HWND grid = VariantGridWithRow(table, row);
          if (!grid) return true;
          driver::SelectRow(grid, row);
          FRows.push_back({driver::CellText(grid, row, 1), driver::CellText(grid, row, 2)});
          // Posted, so that this step ends even if the click's handler does not return until the
          // preview is closed.
          PostMessageW(driver::ToolBarButtons(table).at(0), BM_CLICK, 0, 0);   // "Просмотр результата расчета"
          return true;
        },
        [=, this] {
          HWND preview = Preview();
          if (!preview) return false;
          FShown.push_back(PreviewText(preview));
          if (!shot.empty()) driver::Screenshot(preview, shot);
          // GetFocus knows only this thread's focus window and gives null when there is none; the
          // key then goes to the preview itself.
          PostMessageW(GetFocus() ? GetFocus() : preview, WM_KEYDOWN, VK_ESCAPE, 0);
          return true;
        },
    };
  }
  static driver::TStep Close(const std::wstring& caption) {
    return [=] {
      HWND w = driver::FindOwnWindow(caption);
      if (!w || Preview()) return false;
      PostMessageW(w, WM_CLOSE, 0, 0);
      return true;
    };
  }

  std::filesystem::path FDir;
  std::string FDataFile;
  HWND FHost = nullptr;
  HMODULE FLibrary = nullptr;
  TRun FRun = nullptr;
  std::vector<std::pair<std::wstring, std::wstring>> FRows;   // belt teeth and centre distance as listed
  // One text for each preview, at the same index as its row in FRows.
  std::vector<std::wstring> FShown;
  std::vector<std::wstring> FReadRows;
  std::wstring FFormPower;
};

TEST_F(RunPreview, ReadDataThenPreviewOfTwoRowsInTurn) {
  std::vector<driver::TStep> script = {
      [] {
        HWND main = driver::FindOwnWindow(MainCaption);
        if (main) PostMessageW(main, WM_KEYDOWN, VK_F3, 0);   // "Чтение"
        return main != nullptr;
      },
      [&] {
        HWND dialog = driver::FindOwnWindow(ReadCaption);
        if (!dialog) return false;
        const auto edits = driver::Children(dialog, L"Edit", [](HWND e) { return !driver::HasStyle(e, ES_MULTILINE); });
        const auto grids = driver::Children(dialog, L"SysListView32");
        // Exactly one of each is required before index 0 is used; otherwise the dialog is closed
        // so that the run can go on.
        if (edits.size() != 1 || grids.size() != 1) {
          ADD_FAILURE() << edits.size() << " file-name edits, " << grids.size() << " grids";
          PostMessageW(dialog, WM_CLOSE, 0, 0);
          return true;
        }
        // The rows are read in this same step, so the dialog has to fill its grid while the text
        // is being set.
        driver::SetText(edits[0], std::wstring(FDataFile.begin(), FDataFile.end()));
        for (int row = 0; row < int(SendMessageW(grids[0], LVM_GETITEMCOUNT, 0, 0)); ++row)
          FReadRows.push_back(driver::CellText(grids[0], row, 0) + L"|" + driver::CellText(grids[0], row, 1));
        return true;
      },
      [&] {   // a tick later, once the dialog has painted what it loaded
        HWND dialog = driver::FindOwnWindow(ReadCaption);
        if (!dialog) return false;
        driver::Screenshot(dialog, "readdata_dialog.bmp");
        for (HWND b : driver::Children(dialog, L"Button"))
          if (driver::Text(b) == L"Да") PostMessageW(b, BM_CLICK, 0, 0);
        return true;
      },
      [] {
        HWND main = driver::FindOwnWindow(MainCaption);
        // The project form is opened only after the read dialog has gone, so that it starts from
        // the loaded data.
        if (!main || driver::FindOwnWindow(ReadCaption)) return false;
        for (HWND b : driver::Children(main, L"Button"))
          if (driver::Text(b) == L"Проектный расчет") PostMessageW(b, BM_CLICK, 0, 0);
        return true;
      },
      [&] {
        HWND proj = driver::FindOwnWindow(ProjCaption);
        if (!proj) return false;
        const auto edits = driver::Children(proj, L"Edit", [](HWND e) { return !driver::HasStyle(e, ES_MULTILINE); });
        if (!edits.empty()) FFormPower = driver::Text(edits[0]);
        PostMessageW(driver::ToolBarButtons(proj).at(0), BM_CLICK, 0, 0);   // "Расчет"
        return true;
      },
  };
  // Only the first view saves a picture; the empty name in the second skips it.
  for (auto& step : ViewRow(0, "report_preview_run.bmp")) script.push_back(step);
  for (auto& step : ViewRow(1, "")) script.push_back(step);
  // Topmost window first; the call under test returns once the main window is closed.
  for (const auto& caption : {VariantsCaption, ProjCaption, MainCaption}) script.push_back(Close(caption));
  ASSERT_TRUE(driver::RunScript(script, [&] { FRun(FHost); }));

  // The dialog showed the file with labels in place of its keys; OK loaded it into the project form.
  ASSERT_EQ(FReadRows.size(), 11u);
  // Row 2 is the IniData header, so reP1 is row 3 and inZ1, the eighth key, is row 10.
  EXPECT_EQ(FReadRows[0], L"[---Предмет расчета---]|");
  EXPECT_EQ(FReadRows[1], L"Привод ленточного конвейера|");
  EXPECT_EQ(FReadRows[3], L"Требуемая мощность (кВт)|2.500");
  EXPECT_EQ(FReadRows[10], L"Число зубьев малого шкива|18");
  // The file's 2.500 appears as 2.5, so the form shows the number and not the file's text.
  EXPECT_EQ(FFormPower, L"2.5");

  // Each preview shows the row viewed, and the inputs read.
  ASSERT_EQ(FShown.size(), 2u);
  ASSERT_EQ(FRows.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    // The leading space and the line end make the whole value match: 80 is not found in a line
    // ending in 180.
    EXPECT_TRUE(Contains(FShown[i], L" " + FRows[i].first + L"\r\n")) << "belt teeth " << i;
    EXPECT_TRUE(Contains(FShown[i], L" " + FRows[i].second + L"\r\n")) << "centre distance " << i;
    // Both inputs fill a field of eight characters, hence three spaces before 2.500 and none
    // before 1450.000.
    EXPECT_TRUE(Contains(FShown[i], L"\r\n   2.500\r\n") && Contains(FShown[i], L"\r\n1450.000\r\n")) << "inputs read";
  }
  // The two distances must differ, or the next check could not tell a report left over from the
  // first row.
  EXPECT_NE(FRows[0].second, FRows[1].second);
  EXPECT_FALSE(Contains(FShown[1], L" " + FRows[0].second + L"\r\n"));
}

}  // namespace
