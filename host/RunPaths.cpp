/*
 * Works out the folders and the default name used for the exchange file, with backslash as the
 * separator.
 */
#include "host/RunPaths.h"

#ifdef _WIN32
#include <windows.h>

#include "i18n/TextUtils.h"
#else
#include <cstdlib>
#endif

std::string TempFolder() {
#ifdef _WIN32
  const DWORD size = GetEnvironmentVariableW(L"TEMP", nullptr, 0);
  if (size == 0) return {};
  // The size counts the terminating zero; the second call's result does not, so the resize drops
  // it.
  std::wstring wide(size, L'\0');
  wide.resize(GetEnvironmentVariableW(L"TEMP", wide.data(), size));
  return WideToCp1251(wide);
#else
  const char* value = std::getenv("TEMP");
  return value ? value : "";
#endif
}

std::string FolderOfFile(const std::string& path) {
  // Without a backslash, npos + 1 wraps to 0 and the folder is empty, then becomes "\".
  std::string folder = path.substr(0, path.find_last_of('\\') + 1);
  if (folder.size() < 3) folder += '\\';
  return folder;
}

std::string DefaultExchangePath(const std::string& tempFolder) { return tempFolder + "\\toothedbelt.tas"; }

bool IsBlankPath(const std::string& path) { return path.find_first_not_of(" \t") == std::string::npos; }
