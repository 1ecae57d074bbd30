#pragma once
// Paths a run derives from the library's file name and the environment.
#include <string>

// The folder of a file path, ending with "\" (C:\Calc\Torv_ToothedBeltW.dll gives C:\Calc\);
// a path without a folder gives "\".
std::string FolderOfFile(const std::string& path);

// The value of the environment variable TEMP; on Windows, when TEMP is unset or empty, the
// system's temporary folder without its final backslash.
std::string TempFolder();

// tempFolder (the value of TEMP, possibly empty), then "\toothedbelt.tas".
std::string DefaultExchangePath(const std::string& tempFolder);

// Empty or nothing but blanks: the host asks for the default exchange path.
bool IsBlankPath(const std::string& path);

// The host's buffer has room for the Windows path limit: 259 characters and the terminating zero.
constexpr std::size_t MaxResultPathBytes = 260;
