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
// Utf8: the letters of the Latin, Greek and Cyrillic blocks, each with its one other case (ß and
// the like have none); bytes of a malformed sequence compare as themselves.
bool SameTextAscii(std::string_view a, std::string_view b);
bool SameTextUtf8(std::string_view a, std::string_view b);
// The text with every letter in one case, as SameTextUtf8 compares them: a key for look-ups.
std::string FoldUtf8(std::string_view text);

// One code point as UTF-8 (up to four bytes).
void AppendUtf8(std::string& out, std::uint32_t codePoint);
// Decodes the UTF-8 sequence at text[i] and moves i past it; a malformed one gives -1 and
// consumes one byte.
long NextUtf8CodePoint(std::string_view text, std::size_t& i);
// No byte above 127: the same text in UTF-8 and in every code page of ASCII.
bool IsAscii(std::string_view text);
// The characters of a UTF-8 text (a byte of a malformed sequence counts as one).
std::size_t Utf8Length(std::string_view text);
// The first characters of a UTF-8 text, never cutting one in two.
std::string_view Utf8Prefix(std::string_view text, std::size_t characters);

// UTF-8 <-> the UTF-16 of the Win32 W functions. An unpaired surrogate (a file name may hold one)
// travels as its own three bytes and comes back; a malformed byte becomes U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
