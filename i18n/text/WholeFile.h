#pragma once
// A whole file written in one piece, named by a Windows-1251 path (reading: i18n/text/FileUtils.h).
#include <string>

// Creates or replaces the file; false when it cannot be written completely. The new content goes
// to a scratch file beside the old one, which then takes the old one's place keeping its
// attributes and security; where no scratch file can be made, or the old one may not be renamed
// (another program holds it open), the complete content is written over the file itself.
bool WriteWholeFile(const std::string& fileName, const std::string& bytes);
