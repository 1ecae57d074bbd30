/*
 * Converts text between Windows-1251, UTF-8 and wide strings, compares it without regard to case,
 * and offers small search and replace helpers. The conversions meet at the code point: CodePointOf
 * and ByteOf translate a byte to it and back, while AppendUtf8 and NextUtf8CodePoint write and
 * read its UTF-8 form. Case-blind work on Windows-1251 goes through one fold table built at
 * compile time, so comparing and making keys follow the same rule. Apart from the index that
 * NextUtf8CodePoint moves and the string AppendUtf8 extends, functions return new values and leave
 * their arguments alone.
 */
#include "i18n/text/TextUtils.h"

#include <array>
#include <cstdint>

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

// The inverse of CodePointOf, with -1 for a character the code page lacks. The two direct ranges
// are tried first and the table is searched last: U+0451 stands at index 0x38 and gives byte 0xB8.
int ByteOf(std::uint32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  if (codePoint >= 0x0410 && codePoint <= 0x044F) return static_cast<int>(0xC0 + (codePoint - 0x0410));
  for (std::size_t i = 0; i < Cp1251High.size(); ++i)
    if (Cp1251High[i] == codePoint) return static_cast<int>(0x80 + i);
  return -1;
}


constexpr std::array<unsigned char, 256> MakeCp1251Fold() {
  std::array<unsigned char, 256> fold{};
  // Starting from the identity lets digits, signs and small letters stand for themselves.
  for (int c = 0; c < 256; ++c) fold[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) fold[c] = static_cast<unsigned char>(c + 32);
  for (int c = 0xC0; c <= 0xDF; ++c) fold[c] = static_cast<unsigned char>(c + 32);   // А..Я
  // The Cyrillic capitals outside the main block, each with its small letter.
  constexpr unsigned char Pairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                                        {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
                                        {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
                                        {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
  // Folding goes towards the small letter, as in the two ranges above; mixing directions would
  // make the two cases of a letter differ.
  for (const auto& p : Pairs) fold[p[0]] = p[1];
  return fold;
}
constexpr auto Cp1251Fold = MakeCp1251Fold();

}  // namespace

void AppendUtf8(std::string& out, std::uint32_t cp) {
  // The size of the code point picks the number of bytes: the lead byte carries the high bits and
  // each further byte six more. U+0416 becomes D0 96.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

long NextUtf8CodePoint(const std::string& text, std::size_t& i) {
  // The index must be inside the text on entry. It moves past this byte before any test, so a
  // caller's loop advances even on malformed input.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  std::uint32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1Fu; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0Fu; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07u; }
  else return -1;
  const std::size_t start = i;
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Goes back to just behind the lead byte, so the bytes after it are decoded on their own.
      // For D0 41 the first call gives -1 and the next one returns the letter A.
      i = start;
      return -1;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
  }
  return static_cast<long>(cp);
}

std::string ReplaceAll(const std::string& text, const std::string& oldPart, const std::string& newPart) {
  // An empty part would be found at the same place again and again, and the loop below would never
  // end.
  if (oldPart.empty()) return text;
  std::string result;
  std::size_t from = 0;
  for (auto at = text.find(oldPart); at != std::string::npos; at = text.find(oldPart, from)) {
    result.append(text, from, at - from).append(newPart);
    // The search resumes behind the match in the source text, so matches do not overlap: replacing
    // "aa" by "b" in "aaa" gives "ba".
    from = at + oldPart.size();
  }
  return result.append(text, from, std::string::npos);
}

std::string DeleteChars(const std::string& text, char ch) {
  std::string result;
  for (char c : text)
    if (c != ch) result += c;
  return result;
}

// When the character is absent, find returns npos and substr yields the whole text. ReadTextLine
// relies on this to see that a chunk holds no CR.
std::string TextBefore(const std::string& text, char ch) { return text.substr(0, text.find(ch)); }

std::string VisibleControlChars(const std::string& text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    // Bytes from 128 on pass unchanged, so Cyrillic text stays readable; the unsigned code keeps
    // them from being taken for control characters.
    if (code >= 32 && code != 127) {
      out += ch;
    } else {
      out += "\\x";
      // The high four bits come first, then the low four: a line feed, code 10, ends in 0A.
      out += Hex[code >> 4];
      out += Hex[code & 15];
    }
  }
  return out;
}

std::string Cp1251ToUtf8(const std::string& text) {
  std::string out;
  for (char ch : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(ch)));
  return out;
}

std::wstring Cp1251ToWide(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  // One wide character per byte is enough, since each code point of the table and the two ranges
  // is below 0x10000.
  for (char ch : text) out += static_cast<wchar_t>(CodePointOf(static_cast<unsigned char>(ch)));
  return out;
}

std::string WideToCp1251(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t ch : text) {
    const int byte = ByteOf(static_cast<std::uint32_t>(ch));
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

std::string Utf8ToCp1251(const std::string& text) {
  std::string out;
  // The index has no step of its own here because the decoder moves it. A stray byte costs one
  // question mark, and so does a valid character outside the code page.
  for (std::size_t i = 0; i < text.size();) {
    const long cp = NextUtf8CodePoint(text, i);
    const int byte = cp < 0 ? -1 : ByteOf(static_cast<std::uint32_t>(cp));
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  // Changes only a to z, so bytes of Cyrillic letters must match exactly.
  const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

bool SameTextCp1251(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so texts of different lengths cannot be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Cp1251Fold[static_cast<unsigned char>(a[i])] != Cp1251Fold[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

std::string FoldCp1251(std::string text) {
  // Uses the table of SameTextCp1251, so two texts get the same key exactly when that function
  // calls them equal. The parameter is a copy, and the caller's text keeps its case.
  for (char& ch : text) ch = static_cast<char>(Cp1251Fold[static_cast<unsigned char>(ch)]);
  return text;
}
