#pragma once
// Pieces of text that the tool's commands print alike.
#include <cstddef>
#include <ostream>
#include <string>

#include "engine/CalcState.h"
#include "tools/toothedbelt/CliArgs.h"

// A built-in text in the language of the run: translated when --lang en loaded the English dictionary.
std::string ToolText(const std::string& text);
// Loads the English edition's dictionary built into the tool; a state made after it (the report's)
// names the profiles from it.
void UseEnglishTexts();
// The modules in the general number format, between separators.
std::string ModuleList(const TarModule& modules, const char* separator);
// Right-aligned in a field of width places; a Cyrillic letter takes two bytes of UTF-8 but one place.
std::string PadUtf8(const std::string& utf8, std::size_t width);
// A UTF-8 text as a JSON string, quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& utf8);
// The table format's first two lines, in UTF-8: the drive's inputs and the admissible modules.
void PrintInputsHeading(const TCliOptions& options, const TarModule& modules, std::ostream& out);
