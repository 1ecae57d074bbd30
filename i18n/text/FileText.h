#pragma once
// The text of a file that other tools may have saved as Unicode: a UTF-16 file (either byte order)
// or a UTF-8 one is known by its byte-order mark, as the Windows profile functions know it; a file
// without one is Windows-1251 bytes. The text of each is UTF-8.
#include <string>
#include <string_view>

enum class TFileEncoding { Cp1251, Utf8, Utf16Le, Utf16Be };

struct TFileText {
  std::string Text;   // UTF-8
  TFileEncoding Encoding = TFileEncoding::Cp1251;
};

TFileText DecodeFileText(std::string bytes);
// The bytes of the text in that encoding, with its byte-order mark.
std::string EncodeFileText(const std::string& text, TFileEncoding encoding);

// The text of a file with every byte kept, for a writer that must give back what it does not own
// unchanged: a Windows-1251 file's own bytes (0x98, which is no character, among them); for a
// Unicode file UTF-8 (an unpaired UTF-16 surrogate in its three-byte form; an odd last byte of
// UTF-16, which is no character, is dropped). Line ends and every other character of the
// structure are the same single bytes in both forms.
TFileText KeepFileText(std::string bytes);
// The file's bytes, mark included: what KeepFileText took, when the kept text is unchanged.
std::string EncodeKeptText(std::string kept, TFileEncoding encoding);
// Between the kept form of that encoding and UTF-8 ('?' for a character Windows-1251 has not).
std::string KeptToUtf8(std::string kept, TFileEncoding encoding);
std::string Utf8ToKept(std::string_view text, TFileEncoding encoding);
