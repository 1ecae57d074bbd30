// Whole runs of the real library through its real windows, as a host calls it: the entry point
// is called with a host window as owner and the script types the inputs, picks the first
// variant and finishes; the result, the host's buffer and the exchange file are checked.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

#include "i18n/text/Cp1251.h"
#include "i18n/text/TextUtils.h"
#include "tests/dll/HtmlHandler.h"
#include "tests/dll/LibraryHost.h"
#include "tests/support/WindowDriver.h"

namespace {


const std::string Inputs =
    "[IniData]\r\nreP1=5.500\r\nreW1=1450.000\r\ninBeltType=1\r\ninRollersInside=0\r\ninRollerOutside=0\r\n"
    "reKd=1.000\r\nreU=2.000\r\ninZ1=20\r\n";
const char* const ExchangeKeys[] = {"P1", "W1", "U", "BeltType", "RollersInside", "RollerOutside", "Kd",
                                     "BeltSign", "M", "P", "Zp", "Z0", "Alfa", "V", "F0", "Ft", "Fn", "Z1",
                                     "Z2", "D1", "D2", "Da1", "Da2", "Df1", "Df2", "A", "Lp", "B", "B0", "Sh",
                                     "Gamma"};

// The section "CalcData" as written: its keys in order and the values by key.
std::vector<std::pair<std::string, std::string>> ExchangeEntries(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::size_t at = text.find("[CalcData]\r\n");
  if (at == std::string::npos) return entries;
  for (at += 12; at < text.size() && text[at] != '['; at = text.find("\r\n", at) + 2) {
    const std::string line = text.substr(at, text.find("\r\n", at) - at);
    entries.emplace_back(line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
  }
  return entries;
}

// The drive as typed into the project form.
struct TDriveTexts {
  std::wstring Power, Speed, Ratio, Z1;
};
const TDriveTexts Drive = {L"5.5", L"1450", L"2", L"20"};

class CalcRunWine : public TLibraryHostTest {
 protected:
  CalcRunWine() : TLibraryHostTest("host_win32_temp_") {}

  // The main window's project command, then the drive typed into the project form. expectPower:
  // the power the form must open with.
  // typeSubject: the subject typed over the memo's text; else set by WM_SETTEXT, which a
  // multi-line edit does not report.
  std::vector<driver::TStep> EnterDrive(const std::wstring& subject, const std::wstring& expectPower,
                                        const std::string& shotPrefix, const TDriveTexts& drive = Drive,
                                        bool typeSubject = true) {
    return {
        [this, shotPrefix] {
          HWND main = driver::FindOwnWindow(MainCaption);
          if (!main) return false;
          EXPECT_FALSE(IsWindowEnabled(Host)) << "the host stays enabled under the modal window";
          if (!shotPrefix.empty()) driver::Screenshot(main, shotPrefix + "main.bmp");
          for (HWND b : driver::Children(main, L"Button"))
            if (driver::Text(b) == L"Проектный расчет") PostMessageW(b, BM_CLICK, 0, 0);
          return true;
        },
        [=] {
          HWND proj = driver::FindOwnWindow(ProjCaption);
          if (!proj) return false;
          const auto edits = driver::Children(proj, L"Edit", [](HWND e) { return !driver::HasStyle(e, ES_MULTILINE); });
          const auto memos = driver::Children(proj, L"Edit", [](HWND e) { return driver::HasStyle(e, ES_MULTILINE); });
          const auto moduleButtons =
              driver::Children(proj, L"Button", [](HWND b) { return !GetPropW(b, L"TbUiItem") && driver::ButtonType(b) == BS_PUSHBUTTON; });
          if (edits.size() != 5 || memos.size() != 1 || moduleButtons.size() != 1) {
            ADD_FAILURE() << "project form: " << edits.size() << " edits, " << memos.size() << " memos, "
                          << moduleButtons.size() << " module buttons";
            return true;
          }
          // Rows top to bottom: power, speed, dynamic factor (row 6 stands above 8 and 9), ratio, teeth.
          EXPECT_EQ(driver::Text(edits[0]), expectPower);
          driver::SetText(edits[0], drive.Power);
          driver::SetText(edits[1], drive.Speed);
          SendMessageW(moduleButtons[0], BM_CLICK, 0, 0);
          driver::SetText(edits[3], drive.Ratio);
          driver::SetText(edits[4], drive.Z1);
          if (typeSubject) driver::TypeOver(memos[0], subject);
          else driver::SetText(memos[0], subject);
          return true;
        },
        [=] {  // a tick later, once the form has painted what was typed
          HWND proj = driver::FindOwnWindow(ProjCaption);
          if (!shotPrefix.empty()) driver::Screenshot(proj, shotPrefix + "proj.bmp");
          PostMessageW(driver::ToolBarButtons(proj).at(0), BM_CLICK, 0, 0);  // "Расчет"
          return true;
        },
    };
  }
  // The first row of the variant table, whose cells FirstRow keeps.
  driver::TStep ChooseFirstRow() {
    return [this] {
      HWND table = driver::FindOwnWindow(VariantsCaption);
      if (!table) return false;
      const HWND grid = VariantGridWithRow(table);
      if (!grid) return true;
      driver::SelectRow(grid, 0);
      FirstRow.clear();
      for (int column = 0; column < 5; ++column) FirstRow.push_back(driver::CellText(grid, 0, column));
      return true;
    };
  }
  driver::TStep PressFinish(const std::string& shot) {
    return [=] {
      HWND table = driver::FindOwnWindow(VariantsCaption);
      if (!shot.empty()) driver::Screenshot(table, shot);
      PostMessageW(driver::ToolBarButtons(table).at(3), BM_CLICK, 0, 0);  // "Закончить расчеты"
      return true;
    };
  }
  static std::vector<driver::TStep> Join(std::vector<driver::TStep> a, const std::vector<driver::TStep>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  std::vector<std::wstring> FirstRow;
};

TEST_F(CalcRunWine, KeltRunFinishedThenStartedAgainFromItsExchangeFile) {
  Load();
  char buffer[260] = "   ";
  unsigned char result = 0;
  auto script = Join(EnterDrive(L"Привод конвейера", L"0", "host_win32_", Drive, false),
                     {ChooseFirstRow(), PressFinish("host_win32_variants.bmp")});
  ASSERT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, buffer); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(buffer), DefaultExchange());
  EXPECT_TRUE(IsWindowEnabled(Host));

  const std::string text = Cp1251FileText(DefaultExchange());
  const auto entries = ExchangeEntries(text);
  ASSERT_EQ(entries.size(), std::size(ExchangeKeys)) << text.substr(0, 200);
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].first, ExchangeKeys[i]);
  EXPECT_EQ(entries[0].second, "5.500");
  EXPECT_EQ(entries[3].second, "трапецеидальный");
  EXPECT_EQ(entries[7].second, WideToUtf8(FirstRow.at(0))) << "BeltSign is the chosen row's designation";
  EXPECT_EQ(entries[17].second, "20");
  // Zp, A, Lp and B are those of the chosen row.
  const std::pair<std::size_t, int> fromRow[] = {{10, 1}, {25, 2}, {26, 3}, {27, 4}};
  for (const auto& [entry, column] : fromRow)
    EXPECT_DOUBLE_EQ(std::stod(entries[entry].second), std::stod(WideToUtf8(FirstRow.at(column))))
        << entries[entry].first;
  const std::string dataSections = "[SubjectCalc]\r\nS1=Привод конвейера\r\n" + Inputs;
  ASSERT_GE(text.size(), dataSections.size());
  EXPECT_EQ(text.substr(text.size() - dataSections.size()), dataSections);

  // The host hands the file back: the form opens with its inputs; finishing rewrites it.
  result = 0;
  script = Join(EnterDrive(L"Второй расчет", L"5.5", ""), {ChooseFirstRow(), PressFinish("")});
  ASSERT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, buffer); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(buffer), DefaultExchange());
  EXPECT_NE(Cp1251FileText(DefaultExchange()).find("[SubjectCalc]\r\nS1=Второй расчет\r\n[IniData]"), std::string::npos);
}

TEST_F(CalcRunWine, RunFinishedLeavesOnlyTheExchangeData) {
  Load();
  ASSERT_TRUE(driver::RunScript(Join(EnterDrive(L"Привод", L"0", ""), {ChooseFirstRow(), PressFinish("")}), [&] { Run(Host); }));
  const std::string text = Cp1251FileText(DefaultExchange());
  EXPECT_EQ(ExchangeEntries(text).size(), std::size(ExchangeKeys));
  EXPECT_EQ(text.find("[SubjectCalc]"), std::string::npos);
  EXPECT_EQ(text.find("[IniData]"), std::string::npos);
}

TEST_F(CalcRunWine, ClosedWithoutFinishingLeavesTheBufferAndWritesNothing) {
  Load();
  char buffer[260] = "";
  unsigned char result = 1;
  const std::vector<driver::TStep> script = {[] {
    HWND main = driver::FindOwnWindow(MainCaption);
    if (main) PostMessageW(main, WM_CLOSE, 0, 0);  // the title-bar close box
    return main != nullptr;
  }};
  ASSERT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, buffer); }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string(buffer), "");
  EXPECT_FALSE(std::filesystem::exists(DefaultExchange()));
  // A host that passes no buffer at all gets the same.
  ASSERT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, nullptr); }));
  EXPECT_EQ(result, 0);
}

// 0.37 kW at 6000 rpm, 80 teeth, ratio 1: module 1.5 on a 120 mm pulley, V = 37.699 m/s, and the
// centrifugal term of 3.553 N/mm leaves nothing of [F] = 3.5 N/mm for any of the three belts.
TEST_F(CalcRunWine, EveryBeltLeftOutSaysWhyAndTheRunCannotFinish) {
  Load();
  char buffer[260] = "";
  unsigned char result = 1;
  std::wstring message;
  HWND messageOwner = nullptr;
  bool finishEnabled = true, viewEnabled = true;
  int rows = -1;
  const std::vector<driver::TStep> table = {
      [&] {
        HWND box = driver::FindMessageBox(&message);
        if (!box) return false;
        messageOwner = GetWindow(box, GW_OWNER);
        EXPECT_EQ(driver::Text(box), L"Ошибка");
        driver::Screenshot(box, "host_win32_no_belt.bmp");
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
      },
      [&] {
        HWND variants = driver::FindOwnWindow(VariantsCaption);
        if (!variants || driver::FindMessageBox()) return false;
        const auto grids = driver::Children(variants, L"SysListView32");
        rows = grids.size() == 1 ? int(SendMessageW(grids[0], LVM_GETITEMCOUNT, 0, 0)) : -1;
        const auto buttons = driver::ToolBarButtons(variants);
        viewEnabled = IsWindowEnabled(buttons.at(0));
        finishEnabled = IsWindowEnabled(buttons.at(3));
        driver::Screenshot(variants, "host_win32_no_belt_table.bmp");
        PostMessageW(buttons.at(3), BM_CLICK, 0, 0);   // "Закончить расчеты": nothing happens
        return true;
      },
      [&] {
        HWND variants = driver::FindOwnWindow(VariantsCaption);
        EXPECT_NE(variants, nullptr) << "the disabled finish closed the table";
        EXPECT_EQ(driver::FindOwnWindow(MainCaption) != nullptr, true);
        if (variants) PostMessageW(driver::ToolBarButtons(variants).at(2), BM_CLICK, 0, 0);   // back to the main window
        return true;
      },
      [&] {
        HWND main = driver::FindOwnWindow(MainCaption);
        if (!main || driver::FindOwnWindow(VariantsCaption) || driver::FindOwnWindow(ProjCaption)) return false;
        PostMessageW(main, WM_CLOSE, 0, 0);
        return true;
      },
  };
  const auto script = Join(EnterDrive(L"Привод", L"0", "", {L"0.37", L"6000", L"1", L"80"}), table);
  ASSERT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, buffer); }));
  EXPECT_EQ(message, L"При скорости ремня 37.699 м/с центробежная составляющая натяжения ремня (3.553 Н/мм) не "
                     L"меньше допускаемого натяжения [F] = 3.5 Н/мм: полезного натяжения не остаётся.\n\r"
                     L"Уменьшите частоту вращения малого шкива или число зубьев на нём, или выберите другой "
                     L"модуль.\n\rДальнейший расчёт зубчато-ременной передачи невозможен.");
  EXPECT_EQ(messageOwner, Host);
  EXPECT_EQ(rows, 0);
  EXPECT_FALSE(viewEnabled);
  EXPECT_FALSE(finishEnabled);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string(buffer), "");
  EXPECT_FALSE(std::filesystem::exists(DefaultExchange()));
}

// Runs that cannot start: one message box, owned by the host's window, no main window, result 0
// and the host's buffer as it was.
std::vector<std::wstring> RefusedRun(TKeltRun keltRun, HWND host, char* buffer, bool& mainShown) {
  std::vector<std::wstring> messages;
  const std::vector<driver::TStep> script = {[&] {
    mainShown = mainShown || driver::FindOwnWindow(MainCaption);
    std::wstring text;
    HWND box = driver::FindMessageBox(&text);
    if (!box) return false;
    EXPECT_EQ(GetWindow(box, GW_OWNER), host);
    messages.push_back(text);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return true;
  }};
  unsigned char result = 1;
  driver::RunScript(script, [&] { result = keltRun(host, buffer); });
  EXPECT_EQ(result, 0);
  return messages;
}

// A data file naming the semicircular profile, handed over by the host: the project form says once
// that the tables hold no such belt and which profile to pick, no table error follows, and "Расчет"
// stays off.
TEST_F(CalcRunWine, SemicircularProfileOfAGivenFileIsNamedAndTheCalculationStaysOff) {
  Load();
  const std::string given = Temp + "\\semicircular.toothedbelt_dat";
  std::ofstream(given, std::ios::binary) << "[IniData]\r\nreP1=0.100\r\nreW1=1000.000\r\ninBeltType=2\r\nreU=2.000\r\ninZ1=20\r\n";
  char buffer[260] = {};
  given.copy(buffer, sizeof buffer - 1);
  std::wstring message;
  int boxes = 0;
  bool calcEnabled = true;
  const std::vector<driver::TStep> script = {
      [] {
        HWND main = driver::FindOwnWindow(MainCaption);
        if (!main) return false;
        for (HWND b : driver::Children(main, L"Button"))
          if (driver::Text(b) == L"Проектный расчет") PostMessageW(b, BM_CLICK, 0, 0);
        return true;
      },
      [&] {
        HWND box = driver::FindMessageBox(&message);
        if (!box) return false;
        ++boxes;
        EXPECT_EQ(driver::Text(box), L"Ошибка");
        driver::Screenshot(box, "host_win32_semicircular.bmp");
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
      },
      [&] {
        HWND proj = driver::FindOwnWindow(ProjCaption);
        if (!proj || !IsWindowVisible(proj) || driver::FindMessageBox()) return false;
        calcEnabled = IsWindowEnabled(driver::ToolBarButtons(proj).at(0));   // "Расчет"
        driver::Screenshot(proj, "host_win32_semicircular_proj.bmp");
        PostMessageW(proj, WM_CLOSE, 0, 0);
        return true;
      },
      [&] {
        HWND main = driver::FindOwnWindow(MainCaption);
        if (driver::FindMessageBox()) ++boxes;
        if (!main || driver::FindOwnWindow(ProjCaption)) return false;
        PostMessageW(main, WM_CLOSE, 0, 0);
        return true;
      },
  };
  unsigned char result = 1;
  ASSERT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, buffer); }));
  EXPECT_EQ(boxes, 1) << "one message, no table error after it";
  EXPECT_EQ(message, L"В исходных данных задан полукруглый профиль зуба ремня, а в стандартных таблицах нет "
                     L"ремней с полукруглым профилем зуба.\n\rВыберите трапецеидальный профиль в поле "
                     L"\"3. Профиль зуба ремня\", затем выполните расчет.");
  EXPECT_FALSE(calcEnabled);
  EXPECT_EQ(result, 0);
}

// The host's buffer holds Windows-1251: a path in a Cyrillic folder starts the run from that file's
// inputs, the finished run writes that very file, and the buffer comes back with the same bytes.
TEST_F(CalcRunWine, AHostPathOfCyrillicLettersIsReadWrittenAndHandedBack) {
  Load();
  const std::string folder = Temp + "\\расчеты", path = folder + "\\привод.tas";
  std::filesystem::create_directories(Utf8ToWide(folder));
  PutFile(path, "[IniData]\r\nreP1=5.500\r\nreW1=1450.000\r\ninBeltType=1\r\nreU=2.000\r\ninZ1=20\r\n");
  const std::string given = Utf8ToCp1251(path).Bytes;
  ASSERT_LT(given.size(), 260u);
  char buffer[260] = {};
  given.copy(buffer, given.size());
  unsigned char result = 0;
  ASSERT_TRUE(driver::RunScript(Join(EnterDrive(L"Привод", L"5.5", ""), {ChooseFirstRow(), PressFinish("")}),
                                [&] { result = KeltRun(Host, buffer); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(buffer), given);
  const std::string text = Cp1251FileText(path);
  EXPECT_EQ(ExchangeEntries(text).size(), std::size(ExchangeKeys)) << text.substr(0, 200);
  EXPECT_NE(text.find("[SubjectCalc]\r\nS1=Привод\r\n[IniData]"), std::string::npos);
}

TEST_F(CalcRunWine, MissingTablesShowOneMessageAndNoWindow) {
  // The library alone in a folder of its own.
  const std::string lonely = Temp + "\\lonely";
  std::filesystem::create_directories(lonely);
  std::filesystem::copy_file("Torv_ToothedBeltW.dll", lonely + "\\Torv_ToothedBeltW.dll");
  Load(Utf8ToWide(lonely + "\\Torv_ToothedBeltW.dll"));
  char buffer[260] = "C:\\given.tas";
  bool mainShown = false;
  const auto messages = RefusedRun(KeltRun, Host, buffer, mainShown);
  EXPECT_EQ(std::string(buffer), "C:\\given.tas");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(L"torv_b21.dbf"), std::wstring::npos);
  EXPECT_FALSE(mainShown);
}

// Tables that break a rule of the calculation stop the run where missing ones do: the tooth-count
// series stored descending is named with its rows, and no window opens.
TEST_F(CalcRunWine, TablesBreakingARuleShowOneMessageAndNoWindow) {
  const std::string folder = Temp + "\\descending";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file("Torv_ToothedBeltW.dll", folder + "\\Torv_ToothedBeltW.dll");
  for (const char* table : {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b25.dbf", "torv_b26.dbf"})
    std::filesystem::copy_file(table, folder + "\\" + table);
  // The records of the tooth-count series in reverse order.
  const std::string series = folder + "\\torv_b25.dbf";
  std::string bytes = [&] {
    std::ifstream in(series, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  const auto word = [&bytes](std::size_t at) { return std::size_t(std::uint8_t(bytes[at])) | std::size_t(std::uint8_t(bytes[at + 1])) << 8; };
  const std::size_t count = word(4), header = word(8), length = word(10);
  ASSERT_GT(count, 2u);
  std::string reversed;
  for (std::size_t i = count; i-- > 0;) reversed += bytes.substr(header + i * length, length);
  bytes.replace(header, count * length, reversed);
  std::ofstream(series, std::ios::binary) << bytes;

  Load(Utf8ToWide(folder + "\\Torv_ToothedBeltW.dll"));
  char buffer[260] = "C:\\given.tas";
  bool mainShown = false;
  std::wstring message;
  const std::vector<driver::TStep> script = {[&] {
    mainShown = mainShown || driver::FindOwnWindow(MainCaption);
    HWND box = driver::FindMessageBox(&message);
    if (!box) return false;
    EXPECT_EQ(GetWindow(box, GW_OWNER), Host);
    EXPECT_EQ(driver::Text(box), L"Ошибка");
    driver::Screenshot(box, "host_win32_table_rule.bmp");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return true;
  }};
  unsigned char result = 1;
  driver::RunScript(script, [&] { result = KeltRun(Host, buffer); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string(buffer), "C:\\given.tas");
  EXPECT_FALSE(mainShown);
  EXPECT_NE(message.find(Utf8ToWide("таблицы стандартов не отвечают правилам, на которые опирается расчет:")),
            std::wstring::npos) << WideToUtf8(message);
  EXPECT_NE(message.find(Utf8ToWide("torv_b25.dbf, строка 2, столбец ZP: 235 не больше 250 в строке 1; "
                                      "числа зубьев ремня должны строго возрастать")),
            std::wstring::npos) << WideToUtf8(message);
}

TEST_F(CalcRunWine, PathBeyondTheWindowsLimitIsRefusedBeforeTheRun) {
  Load();
  // No terminating zero within the 260 bytes the library may read and write.
  char buffer[400];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  buffer[399] = 0;
  bool mainShown = false;
  const auto messages = RefusedRun(KeltRun, Host, buffer, mainShown);
  EXPECT_EQ(std::string(buffer), std::string(399, 'x'));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(L"259"), std::wstring::npos);
  EXPECT_FALSE(mainShown);
}

// A host that calls an entry point from its own message handler while a run shows its windows.
TEST_F(CalcRunWine, CallsDuringARunReturnAtOnceAndTheRunFinishes) {
  Load();
  char nestedBuffer[260] = "C:\\given.tas";
  unsigned char nestedResult = 1;
  int mainWindows = 0;
  HWND runningMain = nullptr;
  const driver::TStep callAgain = [&] {
    runningMain = driver::FindOwnWindow(MainCaption);
    if (!runningMain) return false;
    nestedResult = KeltRun(Host, nestedBuffer);
    Run(Host);
    EXPECT_EQ(driver::FindOwnWindow(MainCaption), runningMain);
    mainWindows = 0;
    for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, nullptr, MainCaption.c_str()));) {
      DWORD process = 0;
      GetWindowThreadProcessId(w, &process);
      if (process == GetCurrentProcessId()) ++mainWindows;   // tests of other processes run beside
    }
    EXPECT_FALSE(IsWindowEnabled(Host)) << "the host's window is still the running run's owner";
    return true;
  };
  char buffer[260] = "";
  unsigned char result = 0;
  auto script = Join({callAgain}, Join(EnterDrive(L"Привод", L"0", ""), {ChooseFirstRow(), PressFinish("")}));
  ASSERT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, buffer); }));
  EXPECT_EQ(nestedResult, 0);
  EXPECT_STREQ(nestedBuffer, "C:\\given.tas");
  EXPECT_EQ(mainWindows, 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(buffer), DefaultExchange());
  EXPECT_EQ(ExchangeEntries(Cp1251FileText(DefaultExchange())).size(), std::size(ExchangeKeys));
}

// What a run leaves behind in the host's process that outlives the library: its window class,
// and the font, brush and picture its windows were drawn with.
struct TRunTraces {
  HWND projForm = nullptr;
  HGDIOBJ font = nullptr, brush = nullptr, picture = nullptr;
};

driver::TStep NoteTraces(TRunTraces& traces) {
  return [&traces] {
    HWND proj = driver::FindOwnWindow(ProjCaption);
    if (!proj) return false;
    traces.projForm = proj;
    HWND edit = driver::Children(proj, L"Edit").at(0);
    traces.font = HGDIOBJ(SendMessageW(edit, WM_GETFONT, 0, 0));
    HDC dc = GetDC(edit);
    traces.brush = HGDIOBJ(SendMessageW(GetParent(edit), WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(edit)));
    ReleaseDC(edit, dc);
    traces.picture = HGDIOBJ(SendMessageW(driver::ToolBarButtons(proj).at(0), BM_GETIMAGE, IMAGE_BITMAP, 0));
    return true;
  };
}

std::size_t ImageSize(HMODULE module) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(module) + dos->e_lfanew);
  return nt->OptionalHeader.SizeOfImage;
}

TEST_F(CalcRunWine, LoadRunFreeCyclesAtTheSameAndAtAnotherAddress) {
  void* reserved = nullptr;
  HMODULE firstBase = nullptr;
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    Load();
    if (cycle == 0) firstBase = Library;
    if (cycle == 2) { EXPECT_NE(Library, firstBase) << "the old range is reserved: the library is relocated"; }
    TRunTraces traces;
    char buffer[260] = "";
    unsigned char result = 0;
    auto script = Join(EnterDrive(L"Привод", L"0", ""), {ChooseFirstRow(), PressFinish("")});
    script.insert(script.begin() + 1, NoteTraces(traces));
    ASSERT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, buffer); }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string(buffer), DefaultExchange());
    ASSERT_TRUE(traces.font && traces.brush && traces.picture);
    EXPECT_EQ(GetObjectType(traces.font), DWORD(OBJ_FONT));
    EXPECT_EQ(GetObjectType(traces.brush), DWORD(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(traces.picture), DWORD(OBJ_BITMAP));
    EXPECT_FALSE(IsWindow(traces.projForm)) << "the run's windows are gone when it returns";

    const HMODULE base = Library;
    const std::size_t size = ImageSize(Library);
    ASSERT_TRUE(FreeLibrary(Library));
    Library = nullptr;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    EXPECT_FALSE(GetClassInfoExW(base, L"TbUiWindow", &wc)) << "the window class outlived the library";
    EXPECT_EQ(GetObjectType(traces.font), 0u) << "font";
    EXPECT_EQ(GetObjectType(traces.brush), 0u) << "brush";
    EXPECT_EQ(GetObjectType(traces.picture), 0u) << "picture";
    if (cycle == 1) {
      reserved = VirtualAlloc(base, size, MEM_RESERVE, PAGE_NOACCESS);
      ASSERT_EQ(reserved, static_cast<void*>(base));
    }
  }
  VirtualFree(reserved, 0, MEM_RELEASE);
}

// The library finds its tables beside itself, whatever it is called; the host's folder (the
// build's, holding the tables too) is never looked at.
TEST_F(CalcRunWine, RenamedCopyFindsTheTablesBesideItselfOnly) {
  const std::string alone = Temp + "\\одна копия", withTables = Temp + "\\копия с таблицами";
  std::filesystem::create_directories(Utf8ToWide(alone));
  std::filesystem::create_directories(Utf8ToWide(withTables));
  const std::string copyName = "\\Ременная передача.dll";
  for (const std::string& folder : {alone, withTables})
    std::filesystem::copy_file("Torv_ToothedBeltW.dll", Utf8ToWide(folder + copyName));
  for (const char* table : {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b25.dbf", "torv_b26.dbf"})
    std::filesystem::copy_file(table, Utf8ToWide(withTables + "\\" + table));

  Load(Utf8ToWide(alone + copyName));
  char buffer[260] = "";
  bool mainShown = false;
  const auto messages = RefusedRun(KeltRun, Host, buffer, mainShown);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(L"torv_b21.dbf"), std::wstring::npos);
  EXPECT_FALSE(mainShown);
  FreeLibrary(Library);
  Library = nullptr;

  Load(Utf8ToWide(withTables + copyName));
  unsigned char result = 0;
  ASSERT_TRUE(driver::RunScript(Join(EnterDrive(L"Привод", L"0", ""), {ChooseFirstRow(), PressFinish("")}),
                                [&] { result = KeltRun(Host, buffer); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(buffer), DefaultExchange());
}

// A copy of the library and its tables in a folder of its own, the dictionary's bytes beside them;
// the library's path.
std::wstring LibraryWithDictionary(const std::string& folder, const std::string& dictionary) {
  std::filesystem::create_directories(Utf8ToWide(folder));
  std::filesystem::copy_file("Torv_ToothedBeltW.dll", Utf8ToWide(folder + "\\Torv_ToothedBeltW.dll"));
  for (const char* table : {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b25.dbf", "torv_b26.dbf"})
    std::filesystem::copy_file(table, Utf8ToWide(folder + "\\" + table));
  PutFile(folder + "\\KeltPlus.Dic", dictionary);
  return Utf8ToWide(folder + "\\Torv_ToothedBeltW.dll");
}

// The attach reads the dictionary beside the library and gives the profile names its
// translations: the exchange file names the profile as translated.
TEST_F(CalcRunWine, ProfileNamesTakeTheDictionarysTranslationAtAttach) {
  Load(LibraryWithDictionary(
      Temp + "\\со словарем",
      Utf8ToCp1251("\"ТРАПЕЦЕИДАЛЬНЫЙ\"=\"трапецеидальный зуб\"\r\n\"полукруглый\"=\"полукруглый зуб\"\r\n").Bytes));
  ASSERT_TRUE(driver::RunScript(Join(EnterDrive(L"Привод", L"0", ""), {ChooseFirstRow(), PressFinish("")}), [&] { Run(Host); }));
  const auto entries = ExchangeEntries(Cp1251FileText(DefaultExchange()));
  ASSERT_EQ(entries.size(), std::size(ExchangeKeys));
  EXPECT_EQ(entries[3].first, "BeltType");
  EXPECT_EQ(entries[3].second, "трапецеидальный зуб");
}

// A dictionary in UTF-8 may write letters Windows-1251 has not: the window shows them exactly.
// (That the exchange file then names such a profile as built in, the files' own tests hold.)
TEST_F(CalcRunWine, AUtf8DictionaryShowsLettersBeyondTheCodePage) {
  const std::wstring german = L"Zahnriemen: \u00E4 \u00F6 \u00FC \u00DF";
  Load(LibraryWithDictionary(Temp + "\\deutsch", "\xEF\xBB\xBF\"Расчеты зубчато-ременной передачи\"=\"Zahnriemen: ä ö ü ß\"\r\n"));
  std::wstring shown;
  const std::vector<driver::TStep> script = {[&] {
    HWND main = driver::FindOwnWindow(german);
    if (!main) return false;
    shown = driver::Text(main);
    driver::Screenshot(main, "dictionary_utf8_main.bmp");
    PostMessageW(main, WM_CLOSE, 0, 0);
    return true;
  }};
  ASSERT_TRUE(driver::RunScript(script, [&] { Run(Host); }));
  EXPECT_EQ(shown, german);
}

// Without TEMP the default exchange file goes to the system's temporary folder (TMP comes first
// there), not to the root of the current drive.
TEST_F(CalcRunWine, WithoutTempTheExchangeFileGoesToTheSystemTemporaryFolder) {
  const std::string tmp = Temp + "\\временные";
  std::filesystem::create_directories(Utf8ToWide(tmp));
  SetEnvironmentVariableW(L"TMP", Utf8ToWide(tmp).c_str());
  Load();
  for (const wchar_t* temp : {L"", static_cast<const wchar_t*>(nullptr)}) {
    SCOPED_TRACE(temp ? "TEMP empty" : "TEMP unset");
    SetEnvironmentVariableW(L"TEMP", temp);
    std::filesystem::remove(Utf8ToWide(tmp + "\\toothedbelt.tas"));
    char buffer[260] = "";
    unsigned char result = 0;
    ASSERT_TRUE(driver::RunScript(Join(EnterDrive(L"Привод", L"0", ""), {ChooseFirstRow(), PressFinish("")}),
                                  [&] { result = KeltRun(Host, buffer); }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Cp1251ToUtf8(std::string_view(buffer)), tmp + "\\toothedbelt.tas");
    EXPECT_TRUE(std::filesystem::exists(Utf8ToWide(tmp + "\\toothedbelt.tas")));
  }
  SetEnvironmentVariableW(L"TMP", nullptr);
}

// F1 posted to a window of the library, as the key would arrive.
driver::TStep PressF1In(const std::wstring& caption) {
  return [caption] {
    HWND window = driver::FindOwnWindow(caption);
    if (!window) return false;
    PostMessageW(window, WM_KEYDOWN, VK_F1, 0);
    return true;
  };
}

driver::TStep CloseWindow(const std::wstring& caption) {
  return [caption] {
    HWND window = driver::FindOwnWindow(caption);
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    return window != nullptr;
  };
}

// Without Torvs.Hlp, F1 hands the page beside the library, at the window's anchor, to the program
// registered for .html pages, as a file: address.
TEST_F(CalcRunWine, F1InEachWindowOpensTheHelpPageAtItsAnchor) {
  ASSERT_TRUE(std::filesystem::exists("Torvs.html"));
  ASSERT_FALSE(std::filesystem::exists("Torvs.Hlp"));
  THtmlHandler handler(Temp + "\\opened.txt");
  Load();
  auto script = EnterDrive(L"", L"0", "");
  // In the project form once the inputs are typed, before the calculation.
  script.insert(script.begin() + 2, {PressF1In(ProjCaption), AwaitUrls(handler, 2)});
  script.insert(script.begin(), {PressF1In(MainCaption), AwaitUrls(handler, 1)});
  script.insert(script.end(), {PressF1In(VariantsCaption), AwaitUrls(handler, 3), CloseWindow(VariantsCaption),
                               CloseWindow(ProjCaption), CloseWindow(MainCaption)});
  ASSERT_TRUE(driver::RunScript(script, [&] { Run(Host); }));

  std::string folder = std::filesystem::absolute(".").string();
  std::replace(folder.begin(), folder.end(), '\\', '/');
  while (folder.back() == '/' || folder.back() == '.') folder.pop_back();
  const std::string page = "file:///" + folder + "/Torvs.html#";
  EXPECT_EQ(handler.Urls(), (std::vector<std::string>{page + "main-window", page + "project-form", page + "variant-table"}));
}

// The clipboard's text as the given format holds it, or nothing.
std::optional<std::string> ClipboardBytes(UINT format) {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::string> bytes;
  if (HANDLE data = GetClipboardData(format)) {
    const auto* p = static_cast<const char*>(GlobalLock(data));
    bytes = std::string(p, GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

void EmptyTheClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

// Ctrl+C and Ctrl+Insert typed into the sorted variant table, and its context menu, put the whole
// table on the clipboard, as UTF-16 and as Windows-1251, rows in the order the grid shows them.
TEST_F(CalcRunWine, CtrlCInTheVariantTableCopiesTheWholeTable) {
  Load();
  std::vector<std::vector<std::wstring>> shown;   // the grid's cells, row by row
  std::vector<std::string> unicode, ansi;
  HWND grid = nullptr;
  int menuItems = 0;
  auto copyWith = [&](WORD key) {
    return [&, key] {
      EmptyTheClipboard();
      SetFocus(grid);
      driver::PressChord(GetAncestor(grid, GA_ROOT), {VK_CONTROL, key});
      return true;
    };
  };
  auto readBack = [&]() -> driver::TStep {
    return [&, ticks = 0]() mutable {
      const auto text = ClipboardBytes(CF_UNICODETEXT);
      if (!text && ++ticks < 100) return false;
      unicode.push_back(text.value_or(""));
      ansi.push_back(ClipboardBytes(CF_TEXT).value_or(""));
      return true;
    };
  };
  auto script = Join(EnterDrive(L"", L"0", ""), {
      [&] {
        HWND table = driver::FindOwnWindow(VariantsCaption);
        if (!table) return false;
        grid = driver::Children(table, L"SysListView32").at(0);
        driver::ClickHeader(grid, 2);
        driver::ClickHeader(grid, 2);   // centre distance, descending
        driver::SelectRow(grid, 2);
        for (int row = 0; row < int(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0)); ++row) {
          shown.emplace_back();
          for (int column = 0; column < 11; ++column) shown.back().push_back(driver::CellText(grid, row, column));
        }
        return true;
      },
      copyWith('C'), readBack(), copyWith(VK_INSERT), readBack(),
      [&] {   // the context menu at the middle of the grid
        EmptyTheClipboard();
        RECT r;
        GetWindowRect(grid, &r);
        PostMessageW(grid, WM_CONTEXTMENU, WPARAM(grid), MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        return true;
      },
      [&] {   // its first item, taken with the keyboard while the menu is open
        HWND menu = driver::FindOwnWindowOfClass(L"#32768");
        if (!menu) return false;
        menuItems = GetMenuItemCount(HMENU(SendMessageW(menu, MN_GETHMENU, 0, 0)));
        driver::Screenshot(GetAncestor(grid, GA_ROOT), "host_win32_variants_menu.bmp");
        driver::PressChord(menu, {VK_DOWN});
        driver::PressChord(menu, {VK_RETURN});
        return true;
      },
      readBack(),
      CloseWindow(VariantsCaption), CloseWindow(ProjCaption), CloseWindow(MainCaption)});
  ASSERT_TRUE(driver::RunScript(script, [&] { Run(Host); }));

  ASSERT_EQ(unicode.size(), 3u);
  ASSERT_GE(shown.size(), 2u);
  ASSERT_FALSE(unicode[0].empty()) << "nothing on the clipboard";
  EXPECT_EQ(unicode[1], unicode[0]) << "Ctrl+Insert";
  EXPECT_EQ(unicode[2], unicode[0]) << "the context menu";
  EXPECT_EQ(menuItems, 3);
  const std::wstring wide(reinterpret_cast<const wchar_t*>(unicode[0].data()), unicode[0].size() / 2);
  const std::wstring text = wide.substr(0, wide.find(L'\0'));
  // CF_TEXT holds the same letters in Windows-1251.
  const std::string ansiText = Cp1251ToUtf8(ansi[0].substr(0, ansi[0].find('\0')));
  EXPECT_EQ(ansiText, WideToUtf8(text));
  EXPECT_TRUE(ansiText.starts_with("Обозначение ремня\t")) << ansiText;

  wchar_t separator[4] = L".";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
  std::vector<std::vector<std::wstring>> lines;
  std::wistringstream rows(text);
  for (std::wstring line; std::getline(rows, line, L'\n');) {
    ASSERT_EQ(line.back(), L'\r');
    lines.emplace_back();
    std::wistringstream cells(line.substr(0, line.size() - 1));
    for (std::wstring cell; std::getline(cells, cell, L'\t');) lines.back().push_back(cell);
  }
  ASSERT_EQ(lines.size(), shown.size() + 1);
  EXPECT_EQ(lines[0].at(3), L"Межосевое расстояние a, мм");
  for (std::size_t row = 0; row < shown.size(); ++row) {
    SCOPED_TRACE(row);
    // The designation, the variant's fields, the width flag last (0: a width of the standard series).
    ASSERT_EQ(lines[row + 1].size(), 23u);
    EXPECT_EQ(lines[row + 1].back(), L"0");
    // Designation, teeth, centre distance, length, width, then the fitter's six after the other values:
    // the grid's cells with the system's separator.
    const std::size_t copied[] = {0, 1, 3, 4, 5, 16, 17, 18, 19, 20, 21};
    for (std::size_t column = 0; column < std::size(copied); ++column) {
      std::wstring cell = shown[row][column];
      std::replace(cell.begin(), cell.end(), L'.', separator[0]);
      EXPECT_EQ(lines[row + 1][copied[column]], cell);
    }
  }
}

// The context menu's second and third items open their save dialogs for the current row, offering
// the name made of the module and the belt's tooth count; the file named in the dialog is written
// as DXF and as STEP.
TEST_F(CalcRunWine, VariantTableMenuSavesTheDrawingAndTheModelOfTheCurrentRow) {
  struct TCase {
    int item;
    const wchar_t* dialogTitle;
    const wchar_t* extension;
    const char* screenshot;
    std::function<void(const std::string& bytes, const std::string& zp)> check;
  };
  const TCase cases[] = {
      {1, L"Сохранить чертеж передачи", L".dxf", "host_win32_variants_drawing_menu.bmp",
       [](const std::string& dxf, const std::string& zp) {
         EXPECT_EQ(dxf.substr(0, 21), "0\r\nSECTION\r\n2\r\nHEADER");
         EXPECT_NE(dxf.find("zp = " + zp + ","), std::string::npos);
         EXPECT_EQ(dxf.substr(dxf.size() - 5), "EOF\r\n");
       }},
      {2, L"Сохранить модель передачи", L".step", "host_win32_variants_model_menu.bmp",
       [](const std::string& step, const std::string& zp) {
         EXPECT_EQ(step.rfind("ISO-10303-21;\nHEADER;\n", 0), 0u);
         EXPECT_NE(step.find(", zp = " + zp + ", b = "), std::string::npos);
         std::size_t solids = 0;
         for (std::size_t at = step.find("MANIFOLD_SOLID_BREP("); at != std::string::npos;
              at = step.find("MANIFOLD_SOLID_BREP(", at + 1))
           ++solids;
         EXPECT_EQ(solids, 3u);
         EXPECT_EQ(step.substr(step.size() - 18), "END-ISO-10303-21;\n");
       }},
  };
  Load();
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.screenshot);
    // A name of this process's own: the trees' tests run side by side.
    const std::wstring chosen = std::wstring(temp) + L"tb_drive_" + std::to_wstring(GetCurrentProcessId()) + c.extension;
    HWND grid = nullptr;
    std::wstring zp, offered, title;
    std::vector<std::wstring> items;
    auto script = Join(EnterDrive(L"", L"0", ""), {
        [&] {
          HWND table = driver::FindOwnWindow(VariantsCaption);
          if (!table) return false;
          grid = driver::Children(table, L"SysListView32").at(0);
          driver::SelectRow(grid, 2);
          zp = driver::CellText(grid, 2, 1);
          RECT r;
          GetWindowRect(grid, &r);
          PostMessageW(grid, WM_CONTEXTMENU, WPARAM(grid), MAKELPARAM(r.left + 60, r.top + 60));
          return true;
        },
        [&] {
          HWND menu = driver::FindOwnWindowOfClass(L"#32768");
          if (!menu) return false;
          HMENU h = HMENU(SendMessageW(menu, MN_GETHMENU, 0, 0));
          for (int i = 0; i < GetMenuItemCount(h); ++i) {
            wchar_t text[128] = {};
            GetMenuStringW(h, UINT(i), text, 128, MF_BYPOSITION);
            items.push_back(text);
          }
          for (int down = 0; down <= c.item; ++down) driver::PressChord(menu, {VK_DOWN});
          return true;
        },
        [&] {   // the item highlighted, then taken
          driver::Screenshot(GetAncestor(grid, GA_ROOT), c.screenshot);
          driver::PressChord(driver::FindOwnWindowOfClass(L"#32768"), {VK_RETURN});
          return true;
        },
        [&] {
          HWND dialog = driver::FindOwnWindow(c.dialogTitle);
          if (!dialog) return false;
          title = driver::Text(dialog);
          HWND name = GetDlgItem(dialog, 0x47C);   // the file name box (cmb13), else the older edit (edt1)
          if (!name) name = GetDlgItem(dialog, 0x480);
          if (!name) {
            ADD_FAILURE() << "no file name box in the save dialog";
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
          }
          offered = driver::Text(name);
          driver::SetText(name, chosen);
          PostMessageW(dialog, WM_COMMAND, IDOK, 0);
          return true;
        },
        [&, ticks = 0]() mutable { return std::filesystem::exists(chosen) || ++ticks > 50; },
        CloseWindow(VariantsCaption), CloseWindow(ProjCaption), CloseWindow(MainCaption)});
    ASSERT_TRUE(driver::RunScript(script, [&] { Run(Host); }));

    EXPECT_EQ(items, (std::vector<std::wstring>{L"Копировать таблицу", L"Сохранить чертеж передачи (DXF)…",
                                                L"Сохранить модель передачи (STEP)…"}));
    EXPECT_EQ(title, c.dialogTitle);
    // drive_m<module>_zp<teeth>.<extension>, the teeth of the current row.
    const std::wstring ending = L"_zp" + zp + c.extension;
    EXPECT_EQ(offered.rfind(L"drive_m"), offered.find_last_of(L"\\/") + 1) << offered;
    EXPECT_EQ(offered.substr(offered.size() - std::min(offered.size(), ending.size())), ending) << offered;
    ASSERT_TRUE(std::filesystem::exists(chosen));
    c.check(FileBytes(std::filesystem::path(chosen).string()), WideToUtf8(zp));
    std::filesystem::remove(chosen);
  }
}

// The menu key sends the context menu with both coordinates -1, which in a 64-bit process arrive
// as 0xFFFFFFFF in a 64-bit parameter: the menu opens at the table's corner all the same, not at
// the screen's.
TEST_F(CalcRunWine, VariantTableMenuFromTheKeyboardOpensAtTheTable) {
  Load();
  HWND grid = nullptr;
  RECT table{}, menu{};
  auto script = Join(EnterDrive(L"", L"0", ""), {
      [&] {
        HWND variants = driver::FindOwnWindow(VariantsCaption);
        if (!variants) return false;
        grid = driver::Children(variants, L"SysListView32").at(0);
        GetWindowRect(grid, &table);
        PostMessageW(grid, WM_CONTEXTMENU, WPARAM(grid), MAKELPARAM(-1, -1));
        return true;
      },
      [&] {
        HWND popup = driver::FindOwnWindowOfClass(L"#32768");
        if (!popup) return false;
        GetWindowRect(popup, &menu);
        driver::PressChord(popup, {VK_ESCAPE});
        return true;
      },
      CloseWindow(VariantsCaption), CloseWindow(ProjCaption), CloseWindow(MainCaption)});
  ASSERT_TRUE(driver::RunScript(script, [&] { Run(Host); }));
  EXPECT_EQ(menu.left, table.left + 8);
  EXPECT_EQ(menu.top, table.top + 8);
}

}  // namespace
