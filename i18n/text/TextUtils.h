#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Each occurrence, left to right; inserted text is never scanned again. Empty oldPart: unchanged.
std::string ReplaceAll(const std::string& text, const std::string& oldPart, const std::string& newPart);
std::string DeleteChars(const std::string& text, char ch);
std::string TextBefore(const std::string& text, char ch);
// Control characters (codes 0 to 31 and 127) written as \xHH, for messages that quote a file's text.
std::string VisibleControlChars(const std::string& text);

// Letter case ignored. Ascii: the Latin letters only (names of components, properties, table fields).
// Cp1251: every letter of the code page, Latin and Cyrillic, Ё and the others outside А..я included.
bool SameTextAscii(std::string_view a, std::string_view b);
bool SameTextCp1251(std::string_view a, std::string_view b);
// The text with every letter in one case, as SameTextCp1251 compares them: a key for look-ups.
std::string FoldCp1251(std::string text);

// One code point as UTF-8 (up to four bytes).
void AppendUtf8(std::string& out, std::uint32_t codePoint);
// Decodes the UTF-8 sequence at text[i] and moves i past it; a malformed one gives -1 and
// consumes one byte.
long NextUtf8CodePoint(const std::string& text, std::size_t& i);

// Windows-1251 <-> UTF-8, for the command line and the Win32 boundary.
std::string Cp1251ToUtf8(const std::string& text);
std::string Utf8ToCp1251(const std::string& text);   // characters outside the code page become '?'
// Windows-1251 -> the UTF-16 of the Win32 W functions (every character of the code page is in the BMP).
std::wstring Cp1251ToWide(const std::string& text);
std::string WideToCp1251(const std::wstring& text);   // characters outside the code page become '?'
