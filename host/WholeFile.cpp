#include "host/WholeFile.h"

#ifdef _WIN32
#include <windows.h>

#include "host/WideText.h"

namespace {

struct THandle {
  HANDLE h;
  ~THandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

}  // namespace

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  bytes.clear();
  if (fileName.empty()) return false;
  THandle file{CreateFileW(WideFromCp1251(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.h, &size) || size.QuadPart > 0x7FFFFFFF) return false;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() && (!ReadFile(file.h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                         read != bytes.size())) {
    bytes.clear();
    return false;
  }
  return true;
}

bool WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  if (fileName.empty()) return false;
  THandle file{CreateFileW(WideFromCp1251(fileName).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return bytes.empty() ||
         (WriteFile(file.h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
          written == bytes.size());
}

#else
#include <fstream>
#include <iterator>

#include "i18n/FileUtils.h"
#include "i18n/TextUtils.h"

// Natively the file system takes the names as UTF-8.
bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  bytes.clear();
  if (!FileExists(fileName)) return false;
  std::ifstream in(Cp1251ToUtf8(fileName), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  if (fileName.empty()) return false;
  std::ofstream out(Cp1251ToUtf8(fileName), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}
#endif
