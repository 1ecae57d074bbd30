#pragma once
// Texts kept as string resources of the library (the profile names, the read-data dialog's labels).
#include <string>

enum TLibraryText : unsigned {
#define LIBRARY_TEXT(name, id, text) name = id,
#include "host/texts/LibraryTexts.inc"
#undef LIBRARY_TEXT
};

// The text, untranslated; empty for an unknown id.
std::string LibraryText(TLibraryText id);

// The same text from the list compiled into the code, with no call outside it: for the library's
// attach, which runs under the loader lock, where reading a resource through user32 is unsafe.
std::string BuiltInLibraryText(TLibraryText id);
