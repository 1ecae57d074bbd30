// The entry points called as a careless host or a damaged installation would: each call returns,
// the host goes on, and what went wrong is shown to the engineer in a message box.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "i18n/text/Cp1251.h"
#include "i18n/text/TextUtils.h"
#include "tests/dll/LibraryHost.h"
#include "tests/support/WindowDriver.h"

namespace {

const char* const Tables[] = {"torv_b21.dbf", "torv_b23.dbf", "torv_b24.dbf", "torv_b25.dbf", "torv_b26.dbf"};

void PutFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A host buffer whose last byte is the last one readable: reading past it faults.
class TGuardedBuffer {
 public:
  explicit TGuardedBuffer(std::size_t size) {
    FBase = static_cast<char*>(VirtualAlloc(nullptr, 2 * Page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    VirtualProtect(FBase + Page, Page, PAGE_NOACCESS, &old);
    FData = FBase + Page - size;
  }
  ~TGuardedBuffer() { VirtualFree(FBase, 0, MEM_RELEASE); }
  TGuardedBuffer(const TGuardedBuffer&) = delete;
  TGuardedBuffer& operator=(const TGuardedBuffer&) = delete;
  char* Data() const { return FData; }

 private:
  static constexpr std::size_t Page = 4096;
  char* FBase = nullptr;
  char* FData = nullptr;
};

class RobustWine : public TLibraryHostTest {
 protected:
  RobustWine() : TLibraryHostTest("robust_win32_temp_") {}

  // The library with its tables in a folder of its own, where a case may spoil a file.
  std::string LibraryFolder() {
    const std::string folder = Temp + "\\lib";
    std::filesystem::create_directories(folder);
    for (const char* file : Tables) std::filesystem::copy_file(file, folder + "\\" + file);
    std::filesystem::copy_file("Torv_ToothedBeltW.dll", folder + "\\Torv_ToothedBeltW.dll");
    return folder;
  }
  void LoadFrom(const std::string& folder) { Load(Utf8ToWide(folder + "\\Torv_ToothedBeltW.dll")); }

  // Steps of the script. A message box that a step expects has its text kept in Messages.
  driver::TStep OpenProjectForm() {
    return [] {
      HWND main = driver::FindOwnWindow(MainCaption);
      if (!main) return false;
      for (HWND b : driver::Children(main, L"Button"))
        if (driver::Text(b) == ProjCaption) PostMessageW(b, BM_CLICK, 0, 0);
      return true;
    };
  }
  // Power and speed typed, then the module button: pressed at once, or posted when its look-up
  // is to show a message box (a box inside a sent click would stop the script).
  driver::TStep TypeDrive(const std::wstring& power = L"5.5", bool postModuleClick = false) {
    return [=] {
      HWND proj = driver::FindOwnWindow(ProjCaption);
      if (!proj || driver::FindMessageBox()) return false;
      const auto edits = driver::Children(proj, L"Edit", [](HWND e) { return !driver::HasStyle(e, ES_MULTILINE); });
      const auto moduleButtons = driver::Children(proj, L"Button", [](HWND b) {
        return !GetPropW(b, L"TbUiItem") && driver::ButtonType(b) == BS_PUSHBUTTON;
      });
      EXPECT_EQ(edits.size(), 5u);
      if (edits.size() != 5 || moduleButtons.size() != 1) return true;
      driver::SetText(edits[0], power);
      driver::SetText(edits[1], L"1450");
      if (postModuleClick) {
        PostMessageW(moduleButtons[0], BM_CLICK, 0, 0);
        return true;
      }
      SendMessageW(moduleButtons[0], BM_CLICK, 0, 0);
      driver::SetText(edits[3], L"2");
      driver::SetText(edits[4], L"20");
      return true;
    };
  }
  driver::TStep PressCalc() {
    return [] {
      HWND proj = driver::FindOwnWindow(ProjCaption);
      if (!proj || driver::FindMessageBox()) return false;
      PostMessageW(driver::ToolBarButtons(proj).at(0), BM_CLICK, 0, 0);
      return true;
    };
  }
  driver::TStep FinishFirstRow() {
    return [] {
      HWND table = driver::FindOwnWindow(VariantsCaption);
      if (!table) return false;
      const auto grids = driver::Children(table, L"SysListView32");
      if (grids.size() == 1) driver::SelectRow(grids[0], 0);
      PostMessageW(driver::ToolBarButtons(table).at(3), BM_CLICK, 0, 0);
      return true;
    };
  }
  driver::TStep AcceptMessage() {
    return [this] {
      std::wstring text;
      if (!driver::CloseMessageBox(&text)) return false;
      Messages.push_back(WideToUtf8(text));
      return true;
    };
  }
  // Closes the run's windows from the top one down, once no message box is up.
  static driver::TStep CloseAll() {
    return [] {
      if (driver::FindMessageBox()) return false;
      for (const std::wstring& caption : {VariantsCaption, ProjCaption, MainCaption}) {
        if (HWND window = driver::FindOwnWindow(caption)) {
          PostMessageW(window, WM_CLOSE, 0, 0);
          return caption == MainCaption;
        }
      }
      return false;
    };
  }
  // A data file with inputs that select modules as soon as the project form shows.
  std::string GoodDataFile() const {
    const std::string path = Temp + "\\good.toothedbelt_dat";
    PutFile(path, "[IniData]\r\nreP1=5.500\r\nreW1=1450.000\r\ninBeltType=1\r\ninRollersInside=0\r\n"
                  "inRollerOutside=0\r\nreKd=1.000\r\nreU=2.000\r\ninZ1=20\r\n");
    return path;
  }

  std::vector<driver::TStep> FinishDrive() { return {OpenProjectForm(), TypeDrive(), PressCalc(), FinishFirstRow()}; }

  std::vector<std::string> Messages;
};

// No host window, or a handle of a window that is no more (a host whose window was destroyed): the
// windows have no owner, the run goes as any other, an input error's box still shows and closes,
// and the call returns.
TEST_F(RobustWine, NoHostWindow) {
  LoadFrom(LibraryFolder());
  HWND destroyed = CreateWindowExW(0, L"STATIC", L"gone", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(destroyed, nullptr);
  DestroyWindow(destroyed);
  ASSERT_FALSE(IsWindow(destroyed));
  const struct {
    const char* what;
    HWND owner;
  } owners[] = {{"no window", nullptr}, {"a destroyed window", destroyed}, {"a handle of no window", reinterpret_cast<HWND>(0x1234567)}};
  for (const auto& owner : owners) {
    char buffer[260] = "";
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"KeltRun_ToothedBeltCalc", [&] { EXPECT_EQ(KeltRun(owner.owner, buffer), 0); }},
        {"Run_ToothedBeltCalc", [&] { Run(owner.owner); }},
    };
    for (const auto& [name, call] : calls) {
      SCOPED_TRACE(std::string(owner.what) + ", " + name);
      Messages.clear();
      const std::vector<driver::TStep> script = {OpenProjectForm(), TypeDrive(L"1000", true), AcceptMessage(),
                                                 CloseAll()};
      EXPECT_TRUE(driver::RunScript(script, call));
      ASSERT_EQ(Messages.size(), 1u);
      EXPECT_NE(Messages[0].find("Значение мощности должно быть в интервале"), std::string::npos) << Messages[0];
    }
    EXPECT_EQ(std::string(buffer), "");
  }
}

// No result buffer: the calculation runs to its end and the exchange file is written, but
// nothing is handed back through the missing buffer.
TEST_F(RobustWine, NoResultPathFinishesWithoutHandingBack) {
  LoadFrom(LibraryFolder());
  unsigned char result = 0;
  EXPECT_TRUE(driver::RunScript(FinishDrive(), [&] { result = KeltRun(Host, nullptr); }));
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(std::filesystem::exists(DefaultExchange()));
  EXPECT_TRUE(IsWindowEnabled(Host));
}

// A path of 259 characters, the most the host's buffer carries, is used and handed back; a
// buffer full to its end without the terminating zero is not read past and the run is refused.
TEST_F(RobustWine, ResultPathAtTheLengthLimit) {
  LoadFrom(LibraryFolder());
  std::string longPath = Temp + "\\";
  longPath += std::string(259 - longPath.size() - 4, 'p') + ".tas";
  ASSERT_EQ(longPath.size(), 259u);
  TGuardedBuffer atLimit(260);
  std::memcpy(atLimit.Data(), longPath.c_str(), 260);
  unsigned char result = 0;
  EXPECT_TRUE(driver::RunScript(FinishDrive(), [&] { result = KeltRun(Host, atLimit.Data()); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(atLimit.Data()), longPath);
  EXPECT_TRUE(std::filesystem::exists(longPath));

  TGuardedBuffer overFull(260);
  std::memset(overFull.Data(), 'q', 260);
  result = 1;
  EXPECT_TRUE(driver::RunScript({AcceptMessage()}, [&] { result = KeltRun(Host, overFull.Data()); }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string(overFull.Data(), 260), std::string(260, 'q'));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("Путь файла обмена длиннее 259 символов"), std::string::npos) << Messages[0];
  EXPECT_FALSE(driver::FindOwnWindow(MainCaption));
}

// Tables that cannot be read, held by another program or spoilt, are named in the table check at the
// start of the run: one message, no window, nothing handed back.
TEST_F(RobustWine, UnreadableAndCorruptTables) {
  const std::string folder = LibraryFolder();
  LoadFrom(folder);
  enum class TDamage { Held, Replaced, CutShort };
  struct TCase {
    const char* table;
    TDamage damage;   // held open without sharing, replaced by text, or cut off in the middle
    const char* fault;
  };
  const TCase cases[] = {
      {"torv_b23.dbf", TDamage::Held, "cannot open the file"},
      {"torv_b23.dbf", TDamage::Replaced, "the file is shorter than a dBase header"},
      {"torv_b26.dbf", TDamage::CutShort, "does not fit in the file"},
  };
  for (const TCase& c : cases) {
    const std::string path = folder + "\\" + c.table;
    SCOPED_TRACE(std::string(c.table) + ": " + c.fault);
    const std::string good = [&] {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.damage == TDamage::Replaced) {
      PutFile(path, "not a table");
    } else if (c.damage == TDamage::CutShort) {
      PutFile(path, good.substr(0, good.size() / 2));
    } else {
      held = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    Messages.clear();
    bool mainShown = false;
    const std::vector<driver::TStep> script = {[&] {
      mainShown = mainShown || driver::FindOwnWindow(MainCaption);
      std::wstring text;
      if (!driver::CloseMessageBox(&text)) return false;
      Messages.push_back(WideToUtf8(text));
      return true;
    }};
    unsigned char result = 1;
    char buffer[260] = {};
    std::strcpy(buffer, GoodDataFile().c_str());
    EXPECT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, buffer); }));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(mainShown);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("таблицы стандартов не отвечают правилам"), std::string::npos) << Messages[0];
    EXPECT_NE(Messages[0].find(std::string(c.table) + ": "), std::string::npos) << Messages[0];
    EXPECT_NE(Messages[0].find(c.fault), std::string::npos) << Messages[0];
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    PutFile(path, good);
  }
}

// A data file of garbage handed over by the host starts the run with the default inputs; a
// dictionary of garbage beside the library changes no text it does not name.
TEST_F(RobustWine, CorruptDataFileAndDictionary) {
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += char((i * 7919 + i / 13) % 256);
  garbage += Utf8ToCp1251("\r\"Расчеты зубчато-ременной передачи\"=\"").Bytes + std::string(3000, 'W') + "\"\r";
  const std::string folder = LibraryFolder();
  PutFile(folder + "\\KeltPlus.Dic", garbage);
  LoadFrom(folder);
  const std::string dataFile = Temp + "\\garbage.toothedbelt_dat";
  PutFile(dataFile, garbage);

  char buffer[260] = {};
  std::strcpy(buffer, dataFile.c_str());
  std::wstring mainCaption, power;
  const std::vector<driver::TStep> script = {
      [&] {
        for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, nullptr, nullptr));) {
          DWORD process = 0;
          GetWindowThreadProcessId(w, &process);
          if (process != GetCurrentProcessId() || !IsWindowVisible(w) || w == Host) continue;
          mainCaption = driver::Text(w);
          for (HWND b : driver::Children(w, L"Button"))
            if (driver::Text(b) == ProjCaption) PostMessageW(b, BM_CLICK, 0, 0);
          return true;
        }
        return false;
      },
      [&] {
        HWND proj = driver::FindOwnWindow(ProjCaption);
        if (!proj) return false;
        const auto edits = driver::Children(proj, L"Edit", [](HWND e) { return !driver::HasStyle(e, ES_MULTILINE); });
        if (!edits.empty()) power = driver::Text(edits[0]);
        PostMessageW(proj, WM_CLOSE, 0, 0);
        return true;
      },
      [&] {
        if (driver::FindOwnWindow(ProjCaption)) return false;
        HWND main = driver::FindOwnWindow(mainCaption);
        if (main) PostMessageW(main, WM_CLOSE, 0, 0);
        return main != nullptr;
      },
  };
  unsigned char result = 1;
  EXPECT_TRUE(driver::RunScript(script, [&] { result = KeltRun(Host, buffer); }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(mainCaption, std::wstring(3000, L'W'));
  EXPECT_EQ(power, L"1");
  EXPECT_EQ(std::string(buffer), dataFile);
}

}  // namespace
