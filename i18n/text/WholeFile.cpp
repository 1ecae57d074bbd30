#include "i18n/text/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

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

bool WriteAll(HANDLE file, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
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
// the programs that hold it open for reading and writing. A file it had to create and could not
// fill goes again.
bool WriteInPlace(const std::wstring& target, const std::string& bytes, bool exists) {
  bool done = false;
  {
    THandle file{CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             exists ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.H == INVALID_HANDLE_VALUE) return false;
    done = WriteAll(file.H, bytes) && SetEndOfFile(file.H);
  }
  if (!done && !exists) DeleteFileW(target.c_str());
  return done;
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

// A name beside the target that nothing bears, for the old file while the new one takes its place.
std::wstring UnusedName(const std::wstring& folder) {
  const unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 12) ^ 0x5A5Au;
  std::wstring name;
  for (unsigned attempt = 0; attempt < ScratchTries; ++attempt) {
    name = LongForm(folder + ScratchName<wchar_t>(seed, attempt));
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) break;
  }
  return name;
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
  const auto fixAttributes = [&] {
    if (GetFileAttributesW(target.c_str()) != attributes) SetFileAttributesW(target.c_str(), attributes);
  };
  if (ReplaceCall(target.c_str(), scratch.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    DeleteFileW(backup.c_str());
    fixAttributes();
    return {TWholeFileWrite::Written};
  }
  // The file still there is the old one: the new one only ever arrives as the last step.
  if (IsFile(target)) {
    DeleteFileW(scratch.c_str());
    if (IsFile(backup)) DeleteFileW(backup.c_str());
    return {TWholeFileWrite::OldKept};
  }
  if (MoveInto(scratch, target)) {
    fixAttributes();
    DeleteFileW(backup.c_str());
    return {TWholeFileWrite::Written};
  }
  if (MoveInto(backup, target)) {
    DeleteFileW(scratch.c_str());
    return {TWholeFileWrite::OldKept};
  }
  if (WriteInPlace(target, bytes, false)) {
    DeleteFileW(scratch.c_str());
    DeleteFileW(backup.c_str());
    return {TWholeFileWrite::Written};
  }
  const auto named = [](const std::wstring& path) {
    return IsFile(path) ? WideToCp1251(path.rfind(L"\\\\?\\", 0) == 0 ? path.substr(4) : path) : std::string();
  };
  return {TWholeFileWrite::CopiesBeside, named(backup), named(scratch)};
}

}  // namespace

TReplaceFileFunction SetReplaceFileFunction(TReplaceFileFunction replace) {
  const TReplaceFileFunction before = ReplaceCall;
  ReplaceCall = replace ? replace : &ReplaceFileW;
  return before;
}

TWholeFileWrite WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  const auto outcome = [](bool done) { return TWholeFileWrite{done ? TWholeFileWrite::Written : TWholeFileWrite::NotWritten}; };
  if (fileName.empty()) return {};
  const std::wstring target = LongForm(FullPath(Cp1251ToWide(fileName)));
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) return {};
  if (exists && !MayBeReplaced(target)) return outcome(WriteInPlace(target, bytes, exists));
  std::wstring scratch;
  bool written = false;
  {
    THandle file;
    CreateScratch(FolderOfPath(target), scratch, file);
    if (file.H == INVALID_HANDLE_VALUE) return outcome(WriteInPlace(target, bytes, exists));
    written = WriteAll(file.H, bytes);
  }
  if (written && exists) return Replace(target, scratch, attributes, bytes);
  if (written && MoveFileExW(scratch.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return outcome(true);
  DeleteFileW(scratch.c_str());
  // A scratch file that could not be written whole (a full disk) leaves the old file untouched.
  return outcome(written && exists && WriteInPlace(target, bytes, exists));
}

#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace {

bool WriteAll(int file, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const auto written = write(file, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool WriteInPlace(const std::string& target, const std::string& bytes, bool exists) {
  const int file = open(target.c_str(), O_WRONLY | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL), 0644);
  if (file < 0) return false;
  bool done = WriteAll(file, bytes) && ftruncate(file, static_cast<off_t>(bytes.size())) == 0;
  done = close(file) == 0 && done;
  if (!done && !exists) std::remove(target.c_str());
  return done;
}

bool WriteWholeFileNatively(const std::string& fileName, const std::string& bytes) {
  if (fileName.empty()) return false;
  const std::string target = Cp1251ToUtf8(fileName);
  struct stat info {};
  const bool exists = stat(target.c_str(), &info) == 0;
  if (exists && (!S_ISREG(info.st_mode) || access(target.c_str(), W_OK) != 0)) return false;
  std::string scratch;
  int file = -1;
  const auto seed = static_cast<unsigned>(std::time(nullptr)) ^ (static_cast<unsigned>(getpid()) << 8);
  for (unsigned attempt = 0; attempt < ScratchTries && file < 0; ++attempt) {
    scratch = FolderOfPath(target) + ScratchName<char>(seed, attempt);
    file = open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0 && errno != EEXIST) break;
  }
  if (file < 0) return WriteInPlace(target, bytes, exists);
  bool written = WriteAll(file, bytes) && (!exists || fchmod(file, info.st_mode & 07777) == 0);
  written = close(file) == 0 && written;
  if (written && std::rename(scratch.c_str(), target.c_str()) == 0) return true;
  std::remove(scratch.c_str());
  return written && exists && WriteInPlace(target, bytes, exists);
}

}  // namespace

// Natively the file system takes the names as UTF-8, and a rename replaces a file in one step.
TWholeFileWrite WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  return {WriteWholeFileNatively(fileName, bytes) ? TWholeFileWrite::Written : TWholeFileWrite::NotWritten};
}
#endif

std::string WholeFileWriteError(const std::string& fileName, const TWholeFileWrite& result) {
  switch (result.Outcome) {
    case TWholeFileWrite::OldKept:
      return "Файл " + fileName + " не удалось заменить: в нём остались прежние данные, новые данные не записаны.";
    case TWholeFileWrite::CopiesBeside:
      return "Файл " + fileName + " не удалось заменить: его прежние данные остались в файле " + result.OldCopy +
             ", новые данные записаны в файл " + result.NewCopy + ".";
    case TWholeFileWrite::Written:
    case TWholeFileWrite::NotWritten: break;
  }
  return "Unable to write to " + fileName;
}

std::string WholeFileTooLargeToWrite(const std::string& fileName) {
  return "Unable to write to " + fileName + ": it would be larger than " + std::to_string(MaxWholeFileSize >> 20) +
         " MB, more than can be read back";
}
