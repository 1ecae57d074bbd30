#pragma once
// Raw file reading through the operating system's handles, and file existence.
// Paths are UTF-8 texts, handed to the file system as such natively and as UTF-16 on Windows.
#include <cstdint>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
// The open settings of the Windows file-open call, so that callers are the same on both systems.
constexpr std::uint32_t GENERIC_READ = 0x80000000u, GENERIC_WRITE = 0x40000000u;
constexpr std::uint32_t FILE_SHARE_READ = 1, FILE_SHARE_WRITE = 2;
constexpr std::uint32_t CREATE_NEW = 1, CREATE_ALWAYS = 2, OPEN_EXISTING = 3, OPEN_ALWAYS = 4,
                        TRUNCATE_EXISTING = 5;
constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
#endif

// A value not greater than 0 is no open file.
using TFileHandle = std::intptr_t;

bool FileExists(const std::string& fileName);   // an existing file, not a folder

TFileHandle OpenFileHandle(const std::string& fileName, std::uint32_t access, std::uint32_t shareMode,
                           std::uint32_t creation, std::uint32_t flags);
void CloseFileHandle(TFileHandle& handle);        // closes and sets the handle to 0
std::uint64_t FilePosition(TFileHandle handle);
std::uint64_t FileSize(TFileHandle handle);
// Reads up to count bytes at the current position; the number read, 0 at the end or on failure.
int ReadFileBlock(TFileHandle handle, char* buffer, int count);
bool AtEndOfFile(TFileHandle handle);
// One line from the current position: CR ends it, every LF is dropped, the CR is consumed.
std::string ReadTextLine(TFileHandle handle);

// Whole-file reads take regular files only (a pipe or a device could block or never end) and at
// most this many bytes, far more than any table, dictionary, template or data file holds.
constexpr std::uint64_t MaxWholeFileSize = 8u << 20;
enum class TWholeFileRead { Done, Missing, Unreadable, TooLarge };
// On anything but Done the bytes stay empty. A text that is turned into a file the library reads
// may be read with a larger limit, the file it makes being held to this one.
TWholeFileRead ReadWholeFile(const std::string& fileName, std::string& bytes, std::uint64_t limit = MaxWholeFileSize);
// "Cannot open file <name>", and for a file beyond the limit also how large it may be.
std::string WholeFileReadError(TWholeFileRead result, const std::string& fileName);
