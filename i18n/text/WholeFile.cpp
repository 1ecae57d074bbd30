#include "i18n/text/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "i18n/text/Dictionary.h"
#include "i18n/text/FileUtils.h"
#include "i18n/text/PathText.h"
#include "i18n/text/TextUtils.h"

namespace {

// Scratch names are short, so that beside any path the library accepts they stay within the
// path limit; a name already taken (an earlier failure's leftover) is passed over.
constexpr unsigned ScratchTries = 64;

template <class TChar>
std::basic_string<TChar> ScratchName(unsigned seed, unsigned attempt) {
  char name[16];
  std::snprintf(name, sizeof name, "~tb%04X.tmp", (seed + attempt * 40503u) & 0xFFFFu);
  return std::basic_string<TChar>(name, name + std::char_traits<char>::length(name));
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

namespace {

struct THandle {
  HANDLE H = INVALID_HANDLE_VALUE;
  ~THandle() {
    if (H != INVALID_HANDLE_VALUE) CloseHandle(H);
  }
};

std::string SystemReason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT),
                                 reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = n && text ? std::wstring(text, n) : L"system error " + std::to_wstring(error);
  if (text) LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.')) wide.pop_back();
  return WideToUtf8(wide);
}

TWholeFileWrite Failed(TWholeFileWrite::TOutcome outcome, DWORD error) {
  TWholeFileWrite result{outcome};
  result.Reason = SystemReason(error);
  return result;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  return full;
}

// The form of the path without the MAX_PATH limit, where it is needed.
std::wstring LongForm(const std::wstring& full) {
  if (full.size() < MAX_PATH || full.rfind(L"\\\\?\\", 0) == 0) return full;
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// done: how far the bytes got, also when they did not all get there.
bool WriteAll(HANDLE file, const std::string& bytes, std::size_t& done) {
  for (done = 0; done < bytes.size();) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    done += written;
  }
  return true;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  return WriteAll(file, bytes, done);
}

bool SeekTo(HANDLE file, std::size_t at) {
  LARGE_INTEGER position{};
  position.QuadPart = static_cast<LONGLONG>(at);
  return SetFilePointerEx(file, position, nullptr, FILE_BEGIN);
}

// The whole content from the start, then the end of the file there, on the disk.
bool WriteFromStart(HANDLE file, const std::string& bytes, std::size_t& done) {
  done = 0;
  return SeekTo(file, 0) && WriteAll(file, bytes, done) && SetEndOfFile(file) && FlushFileBuffers(file);
}

// The old bytes over the part that the new ones reached, and the old length: what a failed write
// over the file changed, undone without asking the disk for more room than the file had.
bool Restore(HANDLE file, const std::string& old, std::size_t reached) {
  std::size_t done = 0;
  LARGE_INTEGER size{};
  if (!SeekTo(file, 0) || !WriteAll(file, old.substr(0, std::min(reached, old.size())), done) ||
      !GetFileSizeEx(file, &size))
    return false;
  return (static_cast<std::size_t>(size.QuadPart) == old.size() || (SeekTo(file, old.size()) && SetEndOfFile(file))) &&
         FlushFileBuffers(file);
}

bool ReadAll(HANDLE file, std::string& bytes) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart > LONGLONG{1} << 31) return false;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD read = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!ReadFile(file, bytes.data() + done, chunk, &read, nullptr) || read == 0) return false;
    done += read;
  }
  return true;
}

void CreateScratch(const std::wstring& folder, std::wstring& scratch, THandle& file) {
  const unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 8);
  for (unsigned attempt = 0; attempt < ScratchTries; ++attempt) {
    scratch = LongForm(folder + ScratchName<wchar_t>(seed, attempt));
    file.H = CreateFileW(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.H != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return;
  }
}

// What the profile writer of Windows does: the complete content over the file, sharing it with
// the programs that hold it open for reading and writing. The old content is read first and goes
// back when the new one cannot be written whole; a file it had to create and could not fill goes
// again.
TWholeFileWrite WriteInPlace(const std::wstring& target, const std::string& bytes, bool exists) {
  constexpr DWORD Share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  THandle file{CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, Share, nullptr,
                           exists ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.H == INVALID_HANDLE_VALUE) return Failed(TWholeFileWrite::NotWritten, GetLastError());
  std::string old;
  if (exists && !ReadAll(file.H, old)) return Failed(TWholeFileWrite::NotWritten, GetLastError());
  std::size_t reached = 0;
  if (WriteFromStart(file.H, bytes, reached)) return {TWholeFileWrite::Written};
  const DWORD error = GetLastError();
  if (!exists) {
    CloseHandle(file.H);
    file.H = INVALID_HANDLE_VALUE;
    DeleteFileW(target.c_str());
    return Failed(TWholeFileWrite::NotWritten, error);
  }
  return Failed(Restore(file.H, old, reached) ? TWholeFileWrite::NotWritten : TWholeFileWrite::Damaged, error);
}

// A file that another program holds open without letting it go may not be replaced.
bool MayBeReplaced(const std::wstring& target) {
  const THandle file{CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  return file.H != INVALID_HANDLE_VALUE;
}

TReplaceFileFunction ReplaceCall = &ReplaceFileW;

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A name beside the target that nothing bears, for the old file while the new one takes its
// place; empty when every try is taken.
std::wstring UnusedName(const std::wstring& folder) {
  const unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 12) ^ 0x5A5Au;
  for (unsigned attempt = 0; attempt < ScratchTries; ++attempt) {
    std::wstring name = LongForm(folder + ScratchName<wchar_t>(seed, attempt));
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) return name;
  }
  return {};
}

bool MoveInto(const std::wstring& from, const std::wstring& target) {
  return IsFile(from) && MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
}

// The old file moves to a backup name while the new one takes its place, so that a replace that
// fails half-way leaves each content under a name it can be put back from. Windows documents
// where the files stand after each failure (ERROR_UNABLE_TO_REMOVE_REPLACED,
// ERROR_UNABLE_TO_MOVE_REPLACEMENT, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2); what is looked at here
// is where they do stand. The replacing file takes the old one's attributes, which Wine's
// ReplaceFileW does not carry over.
TWholeFileWrite Replace(const std::wstring& target, const std::wstring& scratch, DWORD attributes,
                        const std::string& bytes) {
  const std::wstring backup = UnusedName(FolderOfPath(target));
  if (backup.empty()) {
    DeleteFileW(scratch.c_str());
    return Failed(TWholeFileWrite::NotWritten, ERROR_FILE_EXISTS);
  }
  const auto fixAttributes = [&] {
    if (GetFileAttributesW(target.c_str()) != attributes) SetFileAttributesW(target.c_str(), attributes);
  };
  if (ReplaceCall(target.c_str(), scratch.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    DeleteFileW(backup.c_str());
    fixAttributes();
    return {TWholeFileWrite::Written};
  }
  const DWORD error = GetLastError();
  // The file still there is the old one: the new one only ever arrives as the last step.
  if (IsFile(target)) {
    DeleteFileW(scratch.c_str());
    if (IsFile(backup)) DeleteFileW(backup.c_str());
    return Failed(TWholeFileWrite::OldKept, error);
  }
  if (MoveInto(scratch, target)) {
    fixAttributes();
    DeleteFileW(backup.c_str());
    return {TWholeFileWrite::Written};
  }
  if (MoveInto(backup, target)) {
    DeleteFileW(scratch.c_str());
    return Failed(TWholeFileWrite::OldKept, error);
  }
  if (WriteInPlace(target, bytes, false).Outcome == TWholeFileWrite::Written) {
    DeleteFileW(scratch.c_str());
    DeleteFileW(backup.c_str());
    return {TWholeFileWrite::Written};
  }
  // Only a file that is there is named: a content whose copy is gone is said to be lost.
  const auto named = [](const std::wstring& path) {
    return IsFile(path) ? WideToUtf8(path.rfind(L"\\\\?\\", 0) == 0 ? path.substr(4) : path) : std::string();
  };
  TWholeFileWrite result = Failed(TWholeFileWrite::CopiesBeside, error);
  result.OldCopy = named(backup);
  result.NewCopy = named(scratch);
  return result;
}

}  // namespace

TReplaceFileFunction SetReplaceFileFunction(TReplaceFileFunction replace) {
  const TReplaceFileFunction before = ReplaceCall;
  ReplaceCall = replace ? replace : &ReplaceFileW;
  return before;
}

TWholeFileWrite WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  if (fileName.empty()) return Failed(TWholeFileWrite::NotWritten, ERROR_INVALID_NAME);
  const std::wstring target = LongForm(FullPath(Utf8ToWide(fileName)));
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return Failed(TWholeFileWrite::NotWritten, ERROR_DIRECTORY);
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return Failed(TWholeFileWrite::NotWritten, ERROR_ACCESS_DENIED);
  if (exists && !MayBeReplaced(target)) return WriteInPlace(target, bytes, exists);
  std::wstring scratch;
  bool written = false;
  DWORD error = 0;
  {
    THandle file;
    CreateScratch(FolderOfPath(target), scratch, file);
    if (file.H == INVALID_HANDLE_VALUE) return WriteInPlace(target, bytes, exists);
    written = WriteAll(file.H, bytes) && FlushFileBuffers(file.H);
    error = GetLastError();
  }
  if (written && exists) return Replace(target, scratch, attributes, bytes);
  if (written && MoveFileExW(scratch.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return {TWholeFileWrite::Written};
  if (written) error = GetLastError();
  DeleteFileW(scratch.c_str());
  // A scratch file that could not be written whole (a full disk) leaves the old file untouched.
  if (written && exists) return WriteInPlace(target, bytes, exists);
  return Failed(TWholeFileWrite::NotWritten, error);
}

#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <ctime>

namespace {

TWholeFileWrite Failed(TWholeFileWrite::TOutcome outcome, int error) {
  TWholeFileWrite result{outcome};
  result.Reason = std::strerror(error);
  return result;
}

class TFile {
 public:
  explicit TFile(int file) : F(file) {}
  ~TFile() { Close(); }
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;
  int Get() const { return F; }
  // false when the system reports a write it could not complete only now.
  bool Close() {
    const int file = F;
    F = -1;
    return file < 0 || close(file) == 0;
  }

 private:
  int F;
};

// done: how far the bytes got, also when they did not all get there.
bool WriteAll(int file, const std::string& bytes, std::size_t& done) {
  for (done = 0; done < bytes.size();) {
    const auto written = write(file, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool WriteAll(int file, const std::string& bytes) {
  std::size_t done = 0;
  return WriteAll(file, bytes, done);
}

bool WriteFromStart(int file, const std::string& bytes, std::size_t& done) {
  done = 0;
  return lseek(file, 0, SEEK_SET) == 0 && WriteAll(file, bytes, done) &&
         ftruncate(file, static_cast<off_t>(bytes.size())) == 0 && fsync(file) == 0;
}

// The old bytes over the part that the new ones reached, and the old length: what a failed write
// over the file changed, undone without asking the disk for more room than the file had.
bool Restore(int file, const std::string& old, std::size_t reached) {
  struct stat info {};
  std::size_t done = 0;
  const std::string changed = old.substr(0, std::min(reached, old.size()));
  return lseek(file, 0, SEEK_SET) == 0 && WriteAll(file, changed, done) && fstat(file, &info) == 0 &&
         (static_cast<std::size_t>(info.st_size) == old.size() || ftruncate(file, static_cast<off_t>(old.size())) == 0) &&
         fsync(file) == 0;
}

bool ReadAll(int file, std::string& bytes) {
  bytes.clear();
  char block[1 << 16];
  for (;;) {
    const auto n = read(file, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(block, static_cast<std::size_t>(n));
  }
}

// The file a chain of symbolic links ends at, which a save writes so that the links stay.
std::string LinkedFile(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string to(PATH_MAX, '\0');
    const auto n = readlink(path.c_str(), to.data(), to.size());
    if (n <= 0) return path;
    to.resize(static_cast<std::size_t>(n));
    path = to.front() == '/' ? to : FolderOfPath(path) + to;
  }
  return path;
}

// Over the file itself, where no scratch file can be made beside it. The old content is read
// first and goes back when the new one cannot be written whole.
TWholeFileWrite WriteInPlace(const std::string& target, const std::string& bytes, bool exists) {
  TFile file(open(target.c_str(), (exists ? O_RDWR : O_WRONLY | O_CREAT | O_EXCL) | O_CLOEXEC, 0644));
  if (file.Get() < 0) return Failed(TWholeFileWrite::NotWritten, errno);
  std::string old;
  if (exists && !ReadAll(file.Get(), old)) return Failed(TWholeFileWrite::NotWritten, errno);
  std::size_t reached = 0;
  if (WriteFromStart(file.Get(), bytes, reached) && file.Close()) return {TWholeFileWrite::Written};
  const int error = errno;
  if (!exists) {
    file.Close();
    std::remove(target.c_str());
    return Failed(TWholeFileWrite::NotWritten, error);
  }
  const bool restored = file.Get() >= 0 && Restore(file.Get(), old, reached) && file.Close();
  return Failed(restored ? TWholeFileWrite::NotWritten : TWholeFileWrite::Damaged, error);
}

// The folder's entry of the renamed file on the disk too; a folder that cannot be opened or
// flushed (some file systems) keeps the rename in its own time.
void FlushFolder(const std::string& folder) {
  const TFile dir(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) fsync(dir.Get());
}

}  // namespace

// Natively the file system takes the names as UTF-8, and a rename replaces a file in one step.
TWholeFileWrite WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  if (fileName.empty()) return Failed(TWholeFileWrite::NotWritten, ENOENT);
  const std::string target = LinkedFile(fileName);
  struct stat info {};
  const bool exists = stat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return Failed(TWholeFileWrite::NotWritten, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  if (exists && access(target.c_str(), W_OK) != 0) return Failed(TWholeFileWrite::NotWritten, errno);
  std::string scratch;
  int created = -1;
  const auto seed = static_cast<unsigned>(std::time(nullptr)) ^ (static_cast<unsigned>(getpid()) << 8);
  for (unsigned attempt = 0; attempt < ScratchTries && created < 0; ++attempt) {
    scratch = FolderOfPath(target) + ScratchName<char>(seed, attempt);
    created = open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (created < 0 && errno != EEXIST) break;
  }
  if (created < 0) return WriteInPlace(target, bytes, exists);
  TFile file(created);
  bool written = WriteAll(file.Get(), bytes) && (!exists || fchmod(file.Get(), info.st_mode & 07777) == 0) &&
                 fsync(file.Get()) == 0;
  int error = errno;
  if (!file.Close() && written) written = false, error = errno;
  if (written && std::rename(scratch.c_str(), target.c_str()) == 0) {
    FlushFolder(FolderOfPath(target));
    return {TWholeFileWrite::Written};
  }
  if (written) error = errno;
  std::remove(scratch.c_str());
  if (written && exists) return WriteInPlace(target, bytes, exists);
  return Failed(TWholeFileWrite::NotWritten, error);
}
#endif

std::string WholeFileWriteError(const std::string& fileName, const TWholeFileWrite& result) {
  switch (result.Outcome) {
    case TWholeFileWrite::OldKept:
      return Translate("Файл %1 не удалось заменить: в нём остались прежние данные, новые данные не записаны.", {fileName});
    case TWholeFileWrite::CopiesBeside:
      // A whole sentence for each case, so that a translation words each as its language does.
      if (!result.OldCopy.empty() && !result.NewCopy.empty())
        return Translate("Файл %1 не удалось заменить: его прежние данные остались в файле %2, новые данные записаны в файл %3.",
                         {fileName, result.OldCopy, result.NewCopy});
      if (!result.OldCopy.empty())
        return Translate("Файл %1 не удалось заменить: его прежние данные остались в файле %2, новые данные не записаны.",
                         {fileName, result.OldCopy});
      if (!result.NewCopy.empty())
        return Translate("Файл %1 не удалось заменить: его прежние данные утрачены, новые данные записаны в файл %2.",
                         {fileName, result.NewCopy});
      return Translate("Файл %1 не удалось заменить: его прежние данные утрачены, новые данные не записаны.", {fileName});
    case TWholeFileWrite::Damaged:
      return Translate("Файл %1 записан не целиком, и прежние данные вернуть в него не удалось: в нём нет ни прежних, ни "
                       "новых данных.",
                       {fileName});
    case TWholeFileWrite::Written:
    case TWholeFileWrite::NotWritten: break;
  }
  return "Unable to write to " + fileName;
}

std::string WholeFileWriteErrorWithReason(const std::string& fileName, const TWholeFileWrite& result) {
  return WholeFileWriteError(fileName, result) + (result.Reason.empty() ? std::string() : " (" + result.Reason + ")");
}

std::string WholeFileTooLargeToWrite(const std::string& fileName) {
  return "Unable to write to " + fileName + ": it would be larger than " + std::to_string(MaxWholeFileSize >> 20) +
         " MB, more than can be read back";
}
