// The library's attach and detach, and its two exported entry points.
#include <windows.h>

#include <cstring>
#include <string>

#include "engine/CalcState.h"
#include "host/run/CalcRun.h"
#include "host/texts/LibraryTexts.h"
#include "host/files/RunPaths.h"
#include "i18n/text/TextUtils.h"
#include "i18n/translator/vorTranslator.h"
#include "ui/win32/Win32Backend.h"

extern "C" {
unsigned char __stdcall KeltRun_ToothedBeltCalc(HWND HostWnd, char* ResultPath);
void __stdcall Run_ToothedBeltCalc(HWND HostWnd);
}

namespace {

HMODULE LibraryModule = nullptr;
// The library's one calculation state: zero at load, it outlives the runs.
TCalcState LibraryState;

// The windows of a run: real ones, with common controls version 6 from the library's manifest.
class TRunEnvironment {
 public:
  TRunEnvironment() : FActivation(LibraryModule, 2) {
    static const bool backendSet = (ui::UseWin32Backend(), true);
    (void)backendSet;
  }

 private:
  ui::TActivationContext FActivation;
};

// The file of the library's own module, whatever it was renamed to.
std::string LibraryFileName() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(LibraryModule, path.data(), DWORD(path.size())));
  return WideToUtf8(path);
}

// Runs under the loader lock: kernel32 and the C runtime only, so the profile names come from the
// compiled-in copy of the string resources rather than through user32.
void AttachLibrary() {
  LibraryState.strModuleDir = FolderOfFile(LibraryFileName());
  LoadDictionary(LibraryState.strModuleDir + "KeltPlus.Dic");
  LibraryState.strBeltTypeNames[1] = Translate(BuiltInLibraryText(IDS_BELT_TRAPEZOIDAL));
  LibraryState.strBeltTypeNames[2] = Translate(BuiltInLibraryText(IDS_BELT_SEMICIRCULAR));
}

// A host whose window was destroyed hands over a handle of no window: made the owner of the run's
// windows, it would keep them from ever showing. The run then goes without an owner.
ui::TWindowHandle OwnerOf(HWND hostWnd) {
  return reinterpret_cast<ui::TWindowHandle>(hostWnd && IsWindow(hostWnd) ? hostWnd : nullptr);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  try {
    if (reason == DLL_PROCESS_ATTACH) {
      LibraryModule = instance;
      DisableThreadLibraryCalls(instance);
      AttachLibrary();
    } else if (reason == DLL_PROCESS_DETACH) {
      FreeDictionary();
    }
  } catch (...) {
    // Texts then stay as built in; the library still loads.
  }
  return TRUE;
}

unsigned char __stdcall KeltRun_ToothedBeltCalc(HWND HostWnd, char* ResultPath) {
  try {
    TRunEnvironment environment;
    // A path that reaches the limit without its zero cannot be handed back, and is not read further.
    const TCp1251Text given{ResultPath ? std::string(ResultPath, strnlen(ResultPath, MaxResultPathBytes)) : std::string()};
    const std::optional<TCp1251Text> exchangePath = KeltRunCalc(LibraryState, OwnerOf(HostWnd), given);
    if (!exchangePath) return 0;
    if (ResultPath) std::memcpy(ResultPath, exchangePath->Bytes.c_str(), exchangePath->Bytes.size() + 1);
    return 1;
  } catch (...) {
    ShowRunError(std::current_exception());
    return 0;
  }
}

void __stdcall Run_ToothedBeltCalc(HWND HostWnd) {
  try {
    TRunEnvironment environment;
    RunCalc(LibraryState, OwnerOf(HostWnd));
  } catch (...) {
    ShowRunError(std::current_exception());
  }
}
