/*
 * Reads files through raw system handles: a Windows half and a POSIX half supply the same
 * primitives for size, position, block reads and opening, and the shared readers at the end are
 * built on them. Failures are folded into plain values, so a size, position or read that fails
 * comes back as 0 and a failed open as a handle not above 0. ReadTextLine works on the handle's
 * own file position, which carries the state from one call to the next. ReadWholeFile opens,
 * checks, reads and closes within one call and reports how it went.
 */
#include "i18n/text/FileUtils.h"

#include "i18n/text/TextUtils.h"

#ifdef _WIN32

namespace {

HANDLE Os(TFileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

std::uint64_t FileSize(TFileHandle handle) {
  LARGE_INTEGER size{};
  return GetFileSizeEx(Os(handle), &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

int ReadFileBlock(TFileHandle handle, char* buffer, int count) {
  DWORD done = 0;
  if (!ReadFile(Os(handle), buffer, static_cast<DWORD>(count), &done, nullptr)) return 0;
  return static_cast<int>(done);
}

namespace {

// Distance is counted from the current position, so the handle must be one that can seek;
// ReadTextLine uses it to give back what it read past a line end.
void MoveBack(TFileHandle handle, int count) { SetFilePointer(Os(handle), -count, nullptr, FILE_CURRENT); }

}  // namespace

bool FileExists(const std::string& fileName) {
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(fileName).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TFileHandle OpenFileHandle(const std::string& fileName, std::uint32_t access, std::uint32_t shareMode,
                           std::uint32_t creation, std::uint32_t flags) {
  // A failed CreateFileW returns INVALID_HANDLE_VALUE, which becomes -1 here and so fits the rule
  // that an open handle is greater than 0.
  return reinterpret_cast<TFileHandle>(
      CreateFileW(Utf8ToWide(fileName).c_str(), access, shareMode, nullptr, creation, flags, nullptr));
}

void CloseFileHandle(TFileHandle& handle) {
  if (handle > 0) CloseHandle(Os(handle));
  handle = 0;
}

std::uint64_t FilePosition(TFileHandle handle) {
  LARGE_INTEGER position{};
  return SetFilePointerEx(Os(handle), LARGE_INTEGER{}, &position, FILE_CURRENT)
             ? static_cast<std::uint64_t>(position.QuadPart)
             : 0;
}

namespace {

TWholeFileRead OpenForWholeRead(const std::string& fileName, TFileHandle& handle) {
  // Sharing for writing lets a file be read while another program holds it open to write.
  handle = OpenFileHandle(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL);
  if (handle <= 0) {
    // The error code is taken at once, before another system call can replace it.
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
    handle = 0;
    return missing ? TWholeFileRead::Missing : TWholeFileRead::Unreadable;
  }
  // Devices, consoles and pipes open too, but are no files to read whole.
  return GetFileType(Os(handle)) == FILE_TYPE_DISK ? TWholeFileRead::Done : TWholeFileRead::Unreadable;
}

}  // namespace

#else

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Os(TFileHandle handle) { return static_cast<int>(handle); }

}  // namespace

std::uint64_t FileSize(TFileHandle handle) {
  struct stat info {};
  return fstat(Os(handle), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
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
  return stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

TFileHandle OpenFileHandle(const std::string& fileName, std::uint32_t access, std::uint32_t /*shareMode*/,
                           std::uint32_t creation, std::uint32_t /*flags*/) {
  // Only these two access bits count here; with neither of them set the file is opened for
  // reading.
  const bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  int mode = read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
  // O_EXCL makes CREATE_NEW fail on an existing file, and TRUNCATE_EXISTING goes without O_CREAT
  // so that a missing file stays an error. An unknown value opens nothing.
  switch (creation) {
    case CREATE_NEW: mode |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: mode |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: mode |= O_CREAT; break;
    case TRUNCATE_EXISTING: mode |= O_TRUNC; break;
    case OPEN_EXISTING: break;
    default: return -1;
  }
  // The mode 0644 matters only when the call creates the file, and the process's umask still
  // narrows it. O_CLOEXEC keeps the descriptor out of programs started later.
  return open(fileName.c_str(), mode | O_CLOEXEC, 0644);
}

void CloseFileHandle(TFileHandle& handle) {
  if (handle > 0) close(Os(handle));
  handle = 0;
}

std::uint64_t FilePosition(TFileHandle handle) {
  const auto position = lseek(Os(handle), 0, SEEK_CUR);
  return position < 0 ? 0 : static_cast<std::uint64_t>(position);
}

namespace {

// The type is asked before opening: opening a FIFO for reading waits for a writer.
TWholeFileRead OpenForWholeRead(const std::string& fileName, TFileHandle& handle) {
  handle = 0;
  struct stat info {};
  const std::string& path = fileName;
  // Only a refused permission counts as unreadable; every other failure of stat is reported as a
  // missing file.
  if (stat(path.c_str(), &info) != 0) return errno == EACCES ? TWholeFileRead::Unreadable : TWholeFileRead::Missing;
  if (!S_ISREG(info.st_mode)) return TWholeFileRead::Unreadable;
  // Should the path turn into a FIFO after the stat above, O_NONBLOCK keeps this open from waiting
  // for a writer.
  handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) {
    handle = 0;
    return TWholeFileRead::Unreadable;
  }
  // Asked again on the open descriptor, since the path may name something else by now. On
  // Unreadable the handle stays open and ReadWholeFile closes it.
  return fstat(Os(handle), &info) == 0 && S_ISREG(info.st_mode) ? TWholeFileRead::Done : TWholeFileRead::Unreadable;
}

}  // namespace

#endif

// A size that cannot be told is 0, which makes this true, so a loop that runs until the end stops
// on a bad handle too.
bool AtEndOfFile(TFileHandle handle) { return FilePosition(handle) >= FileSize(handle); }

// An empty result means a blank line as well as the end of the file, so callers need AtEndOfFile
// to tell them apart. A text with LF alone comes back as one line.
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
    // Gives back what follows the CR. With "ab\r\ncd" 6 bytes are read and part is "ab", so 6 - 2
    // - 1 = 3 bytes are returned; the next call starts at the LF, drops it and gives "cd".
    MoveBack(handle, static_cast<int>(chunk.size() - part.size() - 1));
    return result;
  }
}

TWholeFileRead ReadWholeFile(const std::string& fileName, std::string& bytes, std::uint64_t limit) {
  bytes.clear();
  if (fileName.empty()) return TWholeFileRead::Missing;
  TFileHandle handle = 0;
  TWholeFileRead result = OpenForWholeRead(fileName, handle);
  if (result == TWholeFileRead::Done) {
    const std::uint64_t size = FileSize(handle);
    if (size > limit) {
      result = TWholeFileRead::TooLarge;
    } else {
      // Less than the size is a read that failed (a locked range); one byte more than the size
      // tells a file that grew meanwhile.
      bytes.resize(static_cast<std::size_t>(size) + 1);
      std::size_t done = 0;
      // A read may deliver less than was asked for, so it is repeated until the buffer is full or
      // nothing more comes. For a size of 10 the buffer has 11 bytes: 10 read is right, 7 is a
      // failed read and 11 a file that grew.
      while (done < bytes.size()) {
        const int n = ReadFileBlock(handle, bytes.data() + done, static_cast<int>(bytes.size() - done));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      if (done != size) result = TWholeFileRead::Unreadable;
      bytes.resize(done);
    }
  }
  // Reached on every path after the open; a handle that was never opened is 0 and is left alone.
  CloseFileHandle(handle);
  if (result != TWholeFileRead::Done) bytes.clear();
  return result;
}

// Missing and Unreadable share the same text.
std::string WholeFileReadError(TWholeFileRead result, const std::string& fileName) {
  std::string text = "Cannot open file " + fileName;
  if (result == TWholeFileRead::TooLarge) text += ": it is larger than " + std::to_string(MaxWholeFileSize >> 20) + " MB";
  return text;
}
