#pragma once
// The bytes of a text in the Unicode encodings of files, made from the compiler's own UTF-16 and
// UTF-8, so that tests state a file's content independently of the library's conversions.
#include <string>
#include <string_view>

inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

inline std::string Utf8Bytes(std::u8string_view text) { return std::string(text.begin(), text.end()); }
