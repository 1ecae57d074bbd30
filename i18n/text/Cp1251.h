#pragma once
// Windows-1251, the code page of the data and exchange files, the dBase tables, the host's
// buffers and a single-byte dictionary. Inside the program text is UTF-8; bytes in this code page
// that go further than the reader or writer of their file travel in this type, so that the
// compiler tells the two apart.
#include <string>
#include <string_view>

struct TCp1251Text {
  std::string Bytes;
};

// A character outside the code page, and a malformed UTF-8 sequence, becomes '?'.
TCp1251Text Utf8ToCp1251(std::string_view text);
std::string Cp1251ToUtf8(std::string_view bytes);
inline std::string Cp1251ToUtf8(const TCp1251Text& text) { return Cp1251ToUtf8(std::string_view(text.Bytes)); }
// Every character of the UTF-8 text has a byte in the code page.
bool FitsCp1251(std::string_view text);
