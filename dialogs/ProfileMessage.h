#pragma once
// What the project form tells the engineer when the inputs name a tooth profile the standard
// tables hold no belt of (a data file with the semicircular profile): which profile, and which
// one to pick instead. Line breaks LF CR, as in the library's other messages.
#include <string>

std::string ProfileNotInTablesMessage();
