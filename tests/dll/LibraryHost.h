#pragma once
// A host of the real library for Wine tests: a TEMP folder of its own, a host window as owner,
// the library loaded with its two entry points, all undone after each test.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <filesystem>
#include <string>

#include "tests/support/WindowDriver.h"

using TKeltRun = unsigned char(__stdcall*)(HWND, char*);
using TRun = void(__stdcall*)(HWND);

inline const std::wstring MainCaption = L"Расчеты зубчато-ременной передачи";
inline const std::wstring ProjCaption = L"Проектный расчет";
inline const std::wstring VariantsCaption = L"Подобранные передачи";

// The variant table's grid when it has the row; else none, the failure noted and the table closed,
// so that the run ends.
inline HWND VariantGridWithRow(HWND table, int row = 0) {
  const auto grids = driver::Children(table, L"SysListView32");
  if (grids.size() == 1 && SendMessageW(grids[0], LVM_GETITEMCOUNT, 0, 0) > row) return grids[0];
  ADD_FAILURE() << "the variant table has no row " << row;
  PostMessageW(table, WM_CLOSE, 0, 0);
  return nullptr;
}

class TLibraryHostTest : public ::testing::Test {
 protected:
  explicit TLibraryHostTest(std::string tempPrefix) : FTempPrefix(std::move(tempPrefix)) {}

  void SetUp() override {
    Temp = std::filesystem::absolute(FTempPrefix + std::to_string(GetCurrentProcessId())).string();
    std::error_code ignored;
    std::filesystem::remove_all(Temp, ignored);   // left by a run that was stopped
    std::filesystem::create_directories(Temp);
    SetEnvironmentVariableA("TEMP", Temp.c_str());
    Host = CreateWindowExW(0, L"STATIC", L"Хост", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                           nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(Host);
    if (Library) FreeLibrary(Library);
    std::error_code ignored;
    std::filesystem::remove_all(Temp, ignored);
  }
  void Load(const std::wstring& path = L"Torv_ToothedBeltW.dll") {
    Library = LoadLibraryW(path.c_str());
    ASSERT_NE(Library, nullptr) << GetLastError();
    KeltRun = reinterpret_cast<TKeltRun>(reinterpret_cast<void*>(GetProcAddress(Library, "KeltRun_ToothedBeltCalc")));
    Run = reinterpret_cast<TRun>(reinterpret_cast<void*>(GetProcAddress(Library, "Run_ToothedBeltCalc")));
    ASSERT_TRUE(KeltRun && Run);
  }
  std::string DefaultExchange() const { return Temp + "\\toothedbelt.tas"; }

  std::string Temp;
  HWND Host = nullptr;
  HMODULE Library = nullptr;
  TKeltRun KeltRun = nullptr;
  TRun Run = nullptr;

 private:
  std::string FTempPrefix;
};
