/*
 * Opens, reads and closes files through one set of calls with two bodies, Win32 and POSIX;
 * TFileHandle carries a HANDLE or a descriptor as a number. AtEndOfFile and ReadTextLine stand on
 * those calls and so are shared by both platforms. File names arrive in Windows-1251 and are
 * converted for the system. Reading moves the handle's own position, which ReadTextLine relies on
 * between calls.
 */
#include "i18n/FileUtils.h"

#include "i18n/TextUtils.h"

#ifdef _WIN32

namespace {

HANDLE Os(TFileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

std::uint32_t FileSize(TFileHandle handle) { return GetFileSize(Os(handle), nullptr); }

// A failed read gives 0, the same as the end of the file, so a caller's loop ends either way.
int ReadFileBlock(TFileHandle handle, char* buffer, int count) {
  DWORD done = 0;
  if (!ReadFile(Os(handle), buffer, static_cast<DWORD>(count), &done, nullptr)) return 0;
  return static_cast<int>(done);
}

namespace {

void MoveBack(TFileHandle handle, int count) { SetFilePointer(Os(handle), -count, nullptr, FILE_CURRENT); }

}  // namespace

bool FileExists(const std::string& fileName) {
  const DWORD attributes = GetFileAttributesW(Cp1251ToWide(fileName).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TFileHandle OpenFileHandle(const std::string& fileName, std::uint32_t access, std::uint32_t shareMode,
                           std::uint32_t creation, std::uint32_t flags) {
  return reinterpret_cast<TFileHandle>(
      CreateFileW(Cp1251ToWide(fileName).c_str(), access, shareMode, nullptr, creation, flags, nullptr));
}

// A failed open is -1 and a closed handle 0, so neither is closed; after the reset to 0 a second
// call does nothing.
void CloseFileHandle(TFileHandle& handle) {
  if (handle > 0) CloseHandle(Os(handle));
  handle = 0;
}

std::uint32_t FilePosition(TFileHandle handle) { return SetFilePointer(Os(handle), 0, nullptr, FILE_CURRENT); }

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Os(TFileHandle handle) { return static_cast<int>(handle); }

}  // namespace

std::uint32_t FileSize(TFileHandle handle) {
  struct stat info {};
  return fstat(Os(handle), &info) == 0 ? static_cast<std::uint32_t>(info.st_size) : 0;
}

int ReadFileBlock(TFileHandle handle, char* buffer, int count) {
  const auto done = read(Os(handle), buffer, static_cast<std::size_t>(count));
  return done < 0 ? 0 : static_cast<int>(done);
}

namespace {

void MoveBack(TFileHandle handle, int count) { lseek(Os(handle), -count, SEEK_CUR); }

}  // namespace

bool FileExists(const std::string& fileName) {
  struct stat info {};
  return stat(Cp1251ToUtf8(fileName).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

TFileHandle OpenFileHandle(const std::string& fileName, std::uint32_t access, std::uint32_t /*shareMode*/,
                           std::uint32_t creation, std::uint32_t /*flags*/) {
  const bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  int mode = read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
  // The Windows creation modes as open flags: CREATE_ALWAYS empties an existing file, OPEN_ALWAYS
  // keeps its contents, CREATE_NEW fails on one. An unknown mode opens nothing.
  switch (creation) {
    case CREATE_NEW: mode |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: mode |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: mode |= O_CREAT; break;
    case TRUNCATE_EXISTING: mode |= O_TRUNC; break;
    case OPEN_EXISTING: break;
    default: return -1;
  }
  return open(Cp1251ToUtf8(fileName).c_str(), mode | O_CLOEXEC, 0644);
}

void CloseFileHandle(TFileHandle& handle) {
  if (handle > 0) close(Os(handle));
  handle = 0;
}

std::uint32_t FilePosition(TFileHandle handle) {
  const auto position = lseek(Os(handle), 0, SEEK_CUR);
  return position < 0 ? 0 : static_cast<std::uint32_t>(position);
}

#endif

bool AtEndOfFile(TFileHandle handle) { return FilePosition(handle) >= FileSize(handle); }

// A line ends at '\r'; the '\n' after it is left for the next call, which drops it. An empty
// result may be an empty line or the end of the file.
std::string ReadTextLine(TFileHandle handle) {
  constexpr int ChunkSize = 100;
  std::string result;
  char buffer[ChunkSize];
  for (;;) {
    const int count = ReadFileBlock(handle, buffer, ChunkSize);
    if (count <= 0) return result;
    const std::string chunk(buffer, static_cast<std::size_t>(count));
    const std::string part = TextBefore(chunk, '\r');
    result += DeleteChars(part, '\n');
    if (part.size() == chunk.size()) continue;
    // Steps back over what was read past the '\r'. For "ab\r\ncd" 6 bytes are read and part has 2,
    // so a step of 6 - 2 - 1 = 3 puts the next read at '\n'. part is measured with any '\n' still
    // in it, because the step counts file bytes.
    MoveBack(handle, static_cast<int>(chunk.size() - part.size() - 1));
    return result;
  }
}
