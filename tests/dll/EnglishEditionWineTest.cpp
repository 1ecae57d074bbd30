// The English edition installed as its README says (its files copied beside the library under the
// same names), and a whole run through the real windows: the main window, the read-data dialog, the
// project form, an error box, the variant table and the report preview show no Cyrillic letter but
// what the engineer typed, F1 opens the English page at each window's anchor, and the exchange file
// is the Russian edition's byte for byte, the profile's name apart.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "i18n/text/Cp1251.h"
#include "i18n/text/TextUtils.h"
#include "tests/dll/HtmlHandler.h"
#include "tests/dll/LibraryHost.h"
#include "tests/support/WindowDriver.h"

namespace {

namespace fs = std::filesystem;

// The captions each edition gives its windows and its project command.
struct TEdition {
  std::wstring Main, Proj, Variants, ReadData, ProjectCommand, Error;
};
const TEdition Russian = {MainCaption, ProjCaption, VariantsCaption, L"Чтение исходных данных", L"Проектный расчет", L"Ошибка"};
const TEdition English = {L"Toothed-belt drive calculations", L"Design calculation", L"Drives found", L"Read input data",
                          L"Design calculation", L"Error"};

// The engineer's own text: in a data file read and typed as the subject; it may stay Russian.
const std::wstring Subject = L"Привод конвейера";
const char DataFile[] =
    "[SubjectCalc]\r\nS1=Привод конвейера\r\n[IniData]\r\nreP1=5.500\r\nreW1=1450.000\r\ninBeltType=1\r\n"
    "inRollersInside=0\r\ninRollerOutside=0\r\nreKd=1.000\r\nreU=2.000\r\ninZ1=20\r\n";

bool IsCyrillic(wchar_t ch) { return ch >= 0x0400 && ch <= 0x04FF; }

// Every text a window shows: its own and its descendants' texts, the titles of list-view columns,
// the items of combo boxes and tabs, its menu bar, and the hints of its tooltip.
class TShownTexts {
 public:
  explicit TShownTexts(HWND top) {
    Add(top, driver::Text(top));
    Menu(top, GetMenu(top));
    EnumChildWindows(top, Child, LPARAM(this));
    Tooltips(top);
  }
  // Each text with a Cyrillic letter other than the engineer's, with the window it stands in.
  std::vector<std::wstring> Russian() const {
    std::vector<std::wstring> found;
    for (const auto& [where, text] : FTexts) {
      std::wstring rest = text;
      for (std::size_t at; (at = rest.find(Subject)) != std::wstring::npos;) rest.erase(at, Subject.size());
      for (wchar_t ch : rest)
        if (IsCyrillic(ch)) {
          found.push_back(where + L": " + text);
          break;
        }
    }
    return found;
  }
  std::size_t Count() const { return FTexts.size(); }

 private:
  void Add(HWND window, const std::wstring& text) {
    if (!text.empty()) FTexts.push_back({driver::ClassOf(window), text});
  }
  void Menu(HWND window, HMENU menu) {
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
      wchar_t text[256] = {};
      GetMenuStringW(menu, UINT(i), text, 256, MF_BYPOSITION);
      Add(window, text);
      Menu(window, GetSubMenu(menu, i));
    }
  }
  static BOOL CALLBACK Child(HWND window, LPARAM self) {
    auto& t = *reinterpret_cast<TShownTexts*>(self);
    t.Add(window, driver::Text(window));
    const std::wstring cls = driver::ClassOf(window);
    wchar_t text[512];
    if (cls == L"SysListView32") {
      for (int column = 0;; ++column) {
        LVCOLUMNW c{};
        c.mask = LVCF_TEXT;
        c.pszText = text;
        c.cchTextMax = 512;
        text[0] = 0;
        if (!SendMessageW(window, LVM_GETCOLUMNW, WPARAM(column), LPARAM(&c))) break;
        t.Add(window, text);
      }
    } else if (cls == L"ComboBox") {
      for (int i = 0; i < int(SendMessageW(window, CB_GETCOUNT, 0, 0)); ++i)
        if (SendMessageW(window, CB_GETLBTEXTLEN, WPARAM(i), 0) < 512 && SendMessageW(window, CB_GETLBTEXT, WPARAM(i), LPARAM(text)) >= 0)
          t.Add(window, text);
    } else if (cls == L"SysTabControl32") {
      for (int i = 0; i < int(SendMessageW(window, TCM_GETITEMCOUNT, 0, 0)); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 512;
        text[0] = 0;
        SendMessageW(window, TCM_GETITEMW, WPARAM(i), LPARAM(&item));
        t.Add(window, text);
      }
    }
    return TRUE;
  }
  void Tooltips(HWND top) {
    for (HWND tip = nullptr; (tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr));) {
      if (GetWindow(tip, GW_OWNER) != top) continue;
      for (int i = 0; i < int(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0)); ++i) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        if (!SendMessageW(tip, TTM_ENUMTOOLSW, WPARAM(i), LPARAM(&info))) continue;
        wchar_t text[512] = {};
        info.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, 512, LPARAM(&info));
        Add(tip, text);
      }
    }
  }
  std::vector<std::pair<std::wstring, std::wstring>> FTexts;
};

class EnglishEditionWine : public TLibraryHostTest {
 protected:
  EnglishEditionWine() : TLibraryHostTest("edition_en_temp_") {}

  // The library with its tables beside it, in a folder of its own; the edition's files over them.
  std::wstring Install(const std::string& name, bool english) {
    const fs::path folder = fs::path(Temp) / name;
    fs::create_directories(folder / "Forms" / "Report");
    for (const char* file : {"Torv_ToothedBeltW.dll", "torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b25.dbf",
                             "torv_b26.dbf", "Torvs.html", "Forms/Report/ToothedBelt.frf"})
      fs::copy_file(file, folder / file);
    if (english)
      for (const char* file : {"KeltPlus.Dic", "Torvs.html", "Forms/Report/ToothedBelt.frf"})
      {
        fs::remove(folder / file);   // copied over, as an installer copies: same names
        fs::copy_file(fs::path("editions/en") / file, folder / file);
      }
    return (folder / "Torv_ToothedBeltW.dll").wstring();
  }

  void Unload() {
    FreeLibrary(Library);
    Library = nullptr;
  }

  // The texts of the window with that caption, once it is there, checked and pictured.
  driver::TStep Look(const std::wstring& caption, const std::string& shot) {
    return [=, this] {
      HWND window = driver::FindOwnWindow(caption);
      if (!window) return false;
      Check(window, shot);
      return true;
    };
  }
  void Check(HWND window, const std::string& shot) {
    const TShownTexts texts(window);
    Looked.push_back(shot);
    EXPECT_GT(texts.Count(), 0u) << shot;
    for (const std::wstring& text : texts.Russian()) ADD_FAILURE() << shot << " shows Russian: " << WideToUtf8(text);
    if (!shot.empty()) driver::Screenshot(window, shot);
  }

  static driver::TStep Post(const std::wstring& caption, UINT message, WPARAM w) {
    return [=] {
      HWND window = driver::FindOwnWindow(caption);
      if (window) PostMessageW(window, message, w, 0);
      return window != nullptr;
    };
  }

  // The project command, then the drive typed in; power: the first power typed, before the real one.
  std::vector<driver::TStep> EnterDrive(const TEdition& e, const std::wstring& power) {
    return {
        [=] {
          HWND main = driver::FindOwnWindow(e.Main);
          if (!main || driver::FindOwnWindow(e.ReadData)) return false;
          for (HWND b : driver::Children(main, L"Button"))
            if (driver::Text(b) == e.ProjectCommand) PostMessageW(b, BM_CLICK, 0, 0);
          return true;
        },
        [=, this] {
          HWND proj = driver::FindOwnWindow(e.Proj);
          if (!proj) return false;
          const auto edits = driver::Children(proj, L"Edit", [](HWND w) { return !driver::HasStyle(w, ES_MULTILINE); });
          const auto memos = driver::Children(proj, L"Edit", [](HWND w) { return driver::HasStyle(w, ES_MULTILINE); });
          const auto select = driver::Children(proj, L"Button", [](HWND b) {
            return !GetPropW(b, L"TbUiItem") && driver::ButtonType(b) == BS_PUSHBUTTON;
          });
          if (edits.size() != 5 || memos.size() != 1 || select.size() != 1) {
            ADD_FAILURE() << "project form: " << edits.size() << " edits";
            return true;
          }
          Edits = edits;
          driver::SetText(edits[0], power);
          driver::SetText(edits[1], L"1450");
          driver::TypeOver(memos[0], Subject);
          PostMessageW(select[0], BM_CLICK, 0, 0);   // an out-of-range power: the error box
          return true;
        },
    };
  }
  // The power in range, its module selected, the ratio and the teeth typed.
  driver::TStep TypeGoodDrive(const TEdition& e) {
    return [=, this] {
          HWND proj = driver::FindOwnWindow(e.Proj);
          if (!proj || driver::FindMessageBox()) return false;
          driver::SetText(Edits[0], L"5.5");
          const auto select = driver::Children(proj, L"Button", [](HWND b) {
            return !GetPropW(b, L"TbUiItem") && driver::ButtonType(b) == BS_PUSHBUTTON;
          });
          SendMessageW(select.at(0), BM_CLICK, 0, 0);
          driver::SetText(Edits[3], L"2");
          driver::SetText(Edits[4], L"20");
          return true;
    };
  }
  // A tick later, once the form has painted what was typed.
  driver::TStep Calculate(const TEdition& e, const std::string& shot) {
    return [=, this] {
      HWND proj = driver::FindOwnWindow(e.Proj);
      if (!proj) return false;
      if (!shot.empty()) Check(proj, shot);
      PostMessageW(driver::ToolBarButtons(proj).at(0), BM_CLICK, 0, 0);
      return true;
    };
  }
  driver::TStep Finish(const TEdition& e) {
    return [=] {
      HWND table = driver::FindOwnWindow(e.Variants);
      if (!table || driver::FindOwnWindowOfClass(L"TbReportPreview")) return false;
      const HWND grid = VariantGridWithRow(table);
      if (!grid) return true;
      driver::SelectRow(grid, 0);
      PostMessageW(driver::ToolBarButtons(table).at(3), BM_CLICK, 0, 0);   // finish
      return true;
    };
  }

  std::vector<HWND> Edits;
  std::vector<std::string> Looked;
};

TEST_F(EnglishEditionWine, AWholeRunShowsEnglishOnlyAndWritesTheRussianEditionsExchangeFile) {
  const std::string dataFile = Temp + "\\drive.toothedbelt_dat";
  std::ofstream(dataFile, std::ios::binary) << Utf8ToCp1251(DataFile).Bytes;

  // The Russian edition: the same inputs straight through, for its exchange file.
  Load(Install("ru", false));
  std::vector<driver::TStep> script = EnterDrive(Russian, L"5.5");
  script.insert(script.end(), {TypeGoodDrive(Russian), Calculate(Russian, ""), Finish(Russian)});
  ASSERT_TRUE(driver::RunScript(script, [&] { Run(Host); }));
  const std::string russian = Cp1251FileText(DefaultExchange());
  ASSERT_FALSE(russian.empty());
  Unload();
  fs::remove(DefaultExchange());

  THtmlHandler handler(Temp + "\\opened.txt");
  Load(Install("en", true));
  std::wstring readRows, preview, errorText;
  script = {
      Look(English.Main, "edition_en_main.bmp"),
      Post(English.Main, WM_KEYDOWN, VK_F1),
      AwaitUrls(handler, 1),
      Post(English.Main, WM_KEYDOWN, VK_F3),   // read
      [&] {
        HWND dialog = driver::FindOwnWindow(English.ReadData);
        if (!dialog) return false;
        const auto edits = driver::Children(dialog, L"Edit", [](HWND w) { return !driver::HasStyle(w, ES_MULTILINE); });
        if (edits.size() != 1) ADD_FAILURE() << edits.size() << " file-name edits";
        else driver::SetText(edits[0], Utf8ToWide(dataFile));
        return true;
      },
      [&] {   // a tick later, once it has painted what it read
        HWND dialog = driver::FindOwnWindow(English.ReadData);
        if (!dialog) return false;
        Check(dialog, "edition_en_readdata.bmp");
        for (HWND grid : driver::Children(dialog, L"SysListView32"))
          for (int row = 0; row < int(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0)); ++row)
            readRows += driver::CellText(grid, row, 0) + L"|" + driver::CellText(grid, row, 1) + L"\n";
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return true;
      },
  };
  for (auto& step : EnterDrive(English, L"500")) script.push_back(step);
  script.push_back([&] {
    HWND box = driver::FindMessageBox(&errorText);
    if (!box) return false;
    Check(box, "edition_en_message.bmp");
    driver::CloseMessageBox();
    return true;
  });
  script.insert(script.end(), {TypeGoodDrive(English), Post(English.Proj, WM_KEYDOWN, VK_F1), AwaitUrls(handler, 2),
                               Calculate(English, "edition_en_proj_form.bmp")});
  script.push_back(Look(English.Variants, "edition_en_variants.bmp"));
  script.push_back(Post(English.Variants, WM_KEYDOWN, VK_F1));
  script.push_back(AwaitUrls(handler, 3));
  script.push_back([&] {
    HWND table = driver::FindOwnWindow(English.Variants);
    if (!table) return false;
    PostMessageW(driver::ToolBarButtons(table).at(0), BM_CLICK, 0, 0);   // view the result
    return true;
  });
  script.push_back([&] {
    HWND window = driver::FindOwnWindowOfClass(L"TbReportPreview");
    if (!window) return false;
    Check(window, "edition_en_preview.bmp");
    preview = driver::Text(FindWindowExW(window, nullptr, L"TbReportPreviewPage", nullptr));
    PostMessageW(GetFocus() ? GetFocus() : window, WM_KEYDOWN, VK_ESCAPE, 0);
    return true;
  });
  script.push_back(Finish(English));
  ASSERT_TRUE(driver::RunScript(script, [&] { Run(Host); }));

  EXPECT_EQ(Looked.size(), 6u) << "main window, read-data dialog, error box, project form, variant table, preview";
  // The labels are the edition's; the engineer's subject stays as typed.
  EXPECT_NE(readRows.find(L"Required power (kW)|5.500\n"), std::wstring::npos) << WideToUtf8(readRows);
  EXPECT_NE(readRows.find(L"Belt type|trapezoidal\n"), std::wstring::npos) << WideToUtf8(readRows);
  EXPECT_NE(readRows.find(Subject), std::wstring::npos);
  EXPECT_NE(errorText.find(L"The power must lie in the range"), std::wstring::npos) << WideToUtf8(errorText);
  // The report: the English template's texts and the translated values.
  for (const wchar_t* part : {L"TOOTHED-BELT DRIVE CALCULATION", L"Belt designation", L"OST 38 05114-76", L"trapezoidal"})
    EXPECT_NE(preview.find(part), std::wstring::npos) << WideToUtf8(part);
  for (wchar_t ch : preview) {
    if (!IsCyrillic(ch)) continue;
    ADD_FAILURE() << "the report holds Russian: " << WideToUtf8(preview.substr(0, 300));
    break;
  }

  // F1: the English page beside the library, at each window's anchor.
  std::string folder = (fs::path(Temp) / "en").string();
  std::replace(folder.begin(), folder.end(), '\\', '/');
  const std::string page = "file:///" + folder + "/Torvs.html#";
  EXPECT_EQ(handler.Urls(), (std::vector<std::string>{page + "main-window", page + "project-form", page + "variant-table"}));

  // The exchange file: the Russian edition's bytes, the profile's name apart.
  const std::string english = Cp1251FileText(DefaultExchange());
  const std::string ruProfile = "BeltType=трапецеидальный\r\n", enProfile = "BeltType=trapezoidal\r\n";
  ASSERT_NE(russian.find(ruProfile), std::string::npos);
  std::string expected = russian;
  expected.replace(expected.find(ruProfile), ruProfile.size(), enProfile);
  EXPECT_EQ(english, expected);
}

}  // namespace
