#include "host/files/RunPaths.h"

#include "i18n/text/PathText.h"

#ifdef _WIN32
#include <windows.h>

#include "i18n/text/TextUtils.h"
#else
#include <cstdlib>
#endif

std::string TempFolder() {
#ifdef _WIN32
  std::wstring wide(32768, L'\0');
  wide.resize(GetEnvironmentVariableW(L"TEMP", wide.data(), DWORD(wide.size())));
  if (wide.empty()) {
    // Unset or empty: the system's temporary folder, not the root of the current drive.
    wide.resize(32768);
    wide.resize(GetTempPathW(DWORD(wide.size()), wide.data()));
    if (!wide.empty() && wide.back() == L'\\') wide.pop_back();   // the exchange path adds its own
  }
  return WideToUtf8(wide);
#else
  const char* value = std::getenv("TEMP");
  return value ? value : "";
#endif
}

std::string FolderOfFile(const std::string& path) {
  std::string folder = FolderOfPath(path);
  if (folder.size() < 3) folder += '\\';
  return folder;
}

std::string DefaultExchangePath(const std::string& tempFolder) { return tempFolder + "\\toothedbelt.tas"; }

bool IsBlankPath(const std::string& path) { return path.find_first_not_of(" \t") == std::string::npos; }
