#pragma once
// A whole file in one piece, named by a Windows-1251 path.
#include <string>

// False when the file is missing or cannot be read; bytes then stays empty.
bool ReadWholeFile(const std::string& fileName, std::string& bytes);
// Creates or replaces the file; false when it cannot be written completely.
bool WriteWholeFile(const std::string& fileName, const std::string& bytes);
