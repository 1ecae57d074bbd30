#include "host/WholeFile.h"

#ifdef _WIN32
#include <windows.h>

#include "i18n/TextUtils.h"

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
  THandle file{CreateFileW(Cp1251ToWide(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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

// The new content goes to a file beside the old one first, which replaces the old one only once it
// is complete: a full disk leaves the earlier file whole.
bool WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  if (fileName.empty()) return false;
  const std::wstring target = Cp1251ToWide(fileName), scratch = target + L".~wr";
  bool complete = false;
  {
    THandle file{CreateFileW(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    complete = bytes.empty() || (WriteFile(file.h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                                 written == bytes.size());
  }
  if (complete && MoveFileExW(scratch.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(scratch.c_str());
  return false;
}

#else
#include <unistd.h>

#include <cstdio>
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

// The new content goes to a file beside the old one first, which replaces the old one only once it
// is complete: a full disk leaves the earlier file whole. A file that may not be written stays.
bool WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  if (fileName.empty()) return false;
  const std::string target = Cp1251ToUtf8(fileName), scratch = target + ".~wr";
  if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return false;
  std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out.fail() && std::rename(scratch.c_str(), target.c_str()) == 0) return true;
  std::remove(scratch.c_str());
  return false;
}
#endif
