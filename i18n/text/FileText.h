#pragma once
// The text of a file that other tools may have saved as Unicode: a UTF-16 file (either byte order)
// or a UTF-8 one is known by its byte-order mark, as the Windows profile functions know it; a file
// without one is Windows-1251 bytes.
#include <string>

enum class TFileEncoding { Cp1251, Utf8, Utf16Le, Utf16Be };

struct TFileText {
  std::string text;   // Windows-1251; characters outside the code page become '?'
  TFileEncoding encoding = TFileEncoding::Cp1251;
};

TFileText DecodeFileText(const std::string& bytes);
// The bytes of the text in that encoding, with its byte-order mark.
std::string EncodeFileText(const std::string& text, TFileEncoding encoding);
