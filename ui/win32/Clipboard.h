#pragma once
// Text on the Windows clipboard.
#include <windows.h>

#include <string>

namespace ui {

// Replaces the clipboard's content with the text as CF_UNICODETEXT and as Windows-1251 CF_TEXT,
// with the Russian locale, so a program reading CF_TEXT gets the same letters on any system.
// Throws when the clipboard cannot be opened or filled.
void PutTextOnClipboard(HWND owner, const std::string& text);

}  // namespace ui
