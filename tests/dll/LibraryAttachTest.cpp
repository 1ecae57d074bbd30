// The library's attach runs while the process's loader lock is held, where calls into user32 and
// the other window and shell libraries can deadlock or run before those libraries are ready. The
// library's imports are routed through call counters the moment the loader has bound them, just
// before its attach, and the calls made until LoadLibrary returns are looked at.
#include <windows.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/ImportTable.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr ULONG LoadedReason = 1;

struct TLoadedNotice {
  ULONG Flags;
  const UNICODE_STRING* FullDllName;
  const UNICODE_STRING* BaseDllName;
  void* DllBase;
  ULONG SizeOfImage;
};
using TNotify = VOID(CALLBACK*)(ULONG reason, const TLoadedNotice* notice, PVOID context);
using TRegisterNotification = LONG(NTAPI*)(ULONG flags, TNotify notify, PVOID context, PVOID* cookie);
using TUnregisterNotification = LONG(NTAPI*)(PVOID cookie);

// The libraries whose calls have no place in an attach.
const char* const WindowLibraries[] = {"user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll", "shell32.dll",
                                        "shlwapi.dll"};
std::vector<std::unique_ptr<imports::TCallCounter>> Counters;

VOID CALLBACK OnLoaded(ULONG reason, const TLoadedNotice* notice, PVOID) {
  if (reason != LoadedReason || !Counters.empty()) return;
  const std::wstring name(notice->BaseDllName->Buffer, notice->BaseDllName->Length / sizeof(wchar_t));
  if (_wcsicmp(name.c_str(), L"Torv_ToothedBeltW.dll") != 0) return;
  for (const char* library : WindowLibraries)
    Counters.push_back(std::make_unique<imports::TCallCounter>(static_cast<HMODULE>(notice->DllBase), library));
}

std::string Listed(const std::map<std::string, unsigned>& calls) {
  std::string out;
  for (const auto& [function, count] : calls) out += " " + function + " x" + std::to_string(count);
  return out;
}

TEST(LibraryAttach, CallsNothingOfTheWindowLibrariesUnderTheLoaderLock) {
  ASSERT_EQ(GetModuleHandleW(L"Torv_ToothedBeltW.dll"), nullptr) << "the library must be loaded afresh";
  // Beside a dictionary, so that the attach reads it and translates the profile names with it.
  const TTempFolder temp;
  const std::filesystem::path folder = temp.Dir();
  std::filesystem::copy_file("Torv_ToothedBeltW.dll", folder / "Torv_ToothedBeltW.dll");
  PutFile(temp.File("KeltPlus.Dic"), "\"трапецеидальный\"=\"trapezoidal\"\r\n");

  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto registerNotification =
      reinterpret_cast<TRegisterNotification>(reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrRegisterDllNotification")));
  const auto unregisterNotification = reinterpret_cast<TUnregisterNotification>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnregisterDllNotification")));
  ASSERT_TRUE(registerNotification && unregisterNotification);
  PVOID cookie = nullptr;
  ASSERT_EQ(registerNotification(0, OnLoaded, nullptr, &cookie), 0);
  const HMODULE library = LoadLibraryW((folder / "Torv_ToothedBeltW.dll").wstring().c_str());
  unregisterNotification(cookie);
  ASSERT_NE(library, nullptr) << GetLastError();
  ASSERT_EQ(Counters.size(), std::size(WindowLibraries)) << "the loader gave no notice before the attach";

  for (std::size_t i = 0; i < Counters.size(); ++i)
    EXPECT_TRUE(Counters[i]->Calls().empty()) << WindowLibraries[i] << ":" << Listed(Counters[i]->Calls());
  EXPECT_GT(Counters[0]->Routed(), 0u) << "the library imports user32";

  // The counters see a call the library makes through its import table.
  std::map<std::string, unsigned> calls = Counters[0]->Calls();
  imports::ForEachSlot(library, [](const char* module, const std::string& function, void** slot) {
    if (_stricmp(module, "user32.dll") == 0 && function == "IsWindow") reinterpret_cast<BOOL(WINAPI*)(HWND)>(*slot)(nullptr);
  });
  ++calls["IsWindow"];
  EXPECT_EQ(Counters[0]->Calls(), calls);

  Counters.clear();
  FreeLibrary(library);
}

}  // namespace
