#pragma once
// Text on the Windows clipboard.
#include <windows.h>

#include <string>

namespace ui {

// Replaces the clipboard's content with the text (Windows-1251) as CF_UNICODETEXT and CF_TEXT,
// with the Russian locale, so a program reading CF_TEXT gets the same letters on any system.
// Throws when the clipboard cannot be opened or filled.
void PutTextOnClipboard(HWND owner, const std::string& cp1251);

}  // namespace ui
