/*
 * Converts text between Windows-1251 and UTF-8. CodePointOf and ByteOf map single characters in
 * opposite directions and share one table, so a change to it affects both. Reading goes through a
 * prepared table of UTF-8 sequences, while writing decodes one code point at a time.
 */
#include "i18n/text/Cp1251.h"

#include <array>
#include <cstdint>

#include "i18n/text/TextUtils.h"

namespace {

// Unicode code points of the bytes 0x80..0xBF of Windows-1251; 0xC0..0xFF are U+0410..U+044F.
// 0x98 has no character; it maps to U+0098 both ways so that no byte is lost.
constexpr std::array<std::uint16_t, 64> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

std::uint32_t CodePointOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410u + (byte - 0xC0u);
  return Cp1251High[byte - 0x80u];
}

// Gives -1 for a character without a byte, and for the negative value that marks malformed UTF-8.
// For example, 0x20AC stands at index 8 of the table and gives 0x88.
int ByteOf(long codePoint) {
  if (codePoint < 0) return -1;
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  if (codePoint >= 0x0410 && codePoint <= 0x044F) return static_cast<int>(0xC0 + (codePoint - 0x0410));
  for (std::size_t i = 0; i < Cp1251High.size(); ++i)
    if (Cp1251High[i] == codePoint) return static_cast<int>(0x80 + i);
  return -1;
}

// The UTF-8 of each byte, made once: the files are read a byte at a time.
struct TUtf8OfByte {
  // Three bytes are enough, because every code point of this code page is below 0x10000. Size
  // gives the length, as no zero ends the sequence.
  char Bytes[3];
  unsigned char Size;
};
const std::array<TUtf8OfByte, 256>& Utf8OfBytes() {
  static const auto table = [] {
    std::array<TUtf8OfByte, 256> t{};
    for (int b = 0; b < 256; ++b) {
      std::string utf8;
      AppendUtf8(utf8, CodePointOf(static_cast<unsigned char>(b)));
      utf8.copy(t[b].Bytes, utf8.size());
      t[b].Size = static_cast<unsigned char>(utf8.size());
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
  const auto& table = Utf8OfBytes();
  std::size_t size = 0;
  // The first pass adds up the exact length, so the second can write through a bare pointer; both
  // must use the same table. The cast keeps bytes from 0x80 up from becoming negative indexes.
  for (char ch : bytes) size += table[static_cast<unsigned char>(ch)].Size;
  std::string out(size, '\0');
  char* at = out.data();
  for (char ch : bytes) {
    const TUtf8OfByte& utf8 = table[static_cast<unsigned char>(ch)];
    for (unsigned char k = 0; k < utf8.Size; ++k) *at++ = utf8.Bytes[k];
  }
  return out;
}

TCp1251Text Utf8ToCp1251(std::string_view text) {
  TCp1251Text out;
  out.Bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      out.Bytes += text[i++];
      continue;
    }
    // The call moves i past the character, which is why the loop has no step of its own.
    const int byte = ByteOf(NextUtf8CodePoint(text, i));
    out.Bytes += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

// Applies the same test as Utf8ToCp1251, so true means that the conversion puts in no '?' of its
// own. Empty text fits.
bool FitsCp1251(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (ByteOf(NextUtf8CodePoint(text, i)) < 0) return false;
  return true;
}
