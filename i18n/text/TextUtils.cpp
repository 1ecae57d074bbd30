/*
 * Works on UTF-8 text byte by byte or by code point, converts it to and from wide strings and
 * compares it without regard to case. NextUtf8CodePoint is the common decoder: the length, prefix,
 * conversion and case functions step through a text with it, and AppendUtf8 is its counterpart for
 * writing. A byte that does not decode counts as one unit, and each caller decides what becomes of
 * it. SmallLetter is the single case rule behind SameTextUtf8 and FoldUtf8.
 */
#include "i18n/text/TextUtils.h"

#include <array>
#include <cstdint>

namespace {

// The other case of a letter of the Latin, Greek and Cyrillic blocks, as its small letter.
std::uint32_t SmallLetter(std::uint32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  // In these ranges the small letter lies 32 further on. 0xD7 is the multiplication sign and 0x3A2
  // is unassigned, so both stay as they are.
  if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) ||
      (cp >= 0x410 && cp <= 0x42F))
    return cp + 32;
  // These Cyrillic capitals have their small letters 80 further on: 0x401 gives 0x451.
  if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
  // This capital and 0x4C0 below have small letters that are not their neighbours, so they are
  // handled apart from the pairs.
  if (cp == 0x178) return 0xFF;
  if (cp == 0x4C0) return 0x4CF;
  // Blocks of pairs, the capital first: at an even code point in most, at an odd one in these.
  const bool capitalOdd = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E) || (cp >= 0x4C1 && cp <= 0x4CE);
  const bool capitalEven = (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177) ||
                           (cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) || (cp >= 0x4D0 && cp <= 0x52F);
  // 0x139 is odd in an odd block and gives 0x13A, 0x100 is even in an even one and gives 0x101.
  // The small letter of a pair fails the parity test and is returned unchanged.
  if ((capitalOdd && cp % 2 == 1) || (capitalEven && cp % 2 == 0)) return cp + 1;
  return cp;
}

}  // namespace

// The code point is not checked: a surrogate is written in its three-byte form. 0x416 takes the
// two-byte branch and becomes D0 96.
void AppendUtf8(std::string& out, std::uint32_t cp) {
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

// The index must lie within the text. It moves past the whole sequence, or by one byte when -1 is
// returned, so a loop over it always advances.
long NextUtf8CodePoint(std::string_view text, std::size_t& i) {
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
      // Back to the byte after the lead, so that a character starting inside the broken sequence
      // is still found.
      i = start;
      return -1;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
  }
  return static_cast<long>(cp);
}

// Inserted text is not searched again, so a new part that contains the old one does no harm: "aaa"
// with "aa" replaced by "a" gives "aa". An empty old part would match everywhere and returns the
// text as it is.
std::string ReplaceAll(const std::string& text, const std::string& oldPart, const std::string& newPart) {
  if (oldPart.empty()) return text;
  std::string result;
  std::size_t from = 0;
  for (auto at = text.find(oldPart); at != std::string::npos; at = text.find(oldPart, from)) {
    result.append(text, from, at - from).append(newPart);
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

// Without the character find gives npos, and the whole text is returned; ReadTextLine relies on
// this to see that a chunk has no CR.
std::string TextBefore(const std::string& text, char ch) { return text.substr(0, text.find(ch)); }

std::string VisibleControlChars(const std::string& text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    // Bytes from 128 on pass through, so UTF-8 characters stay whole, while a line feed becomes
    // \x0A. A backslash in the text is not marked, so the result cannot be turned back reliably.
    if (code >= 32 && code != 127) {
      out += ch;
    } else {
      out += "\\x";
      out += Hex[code >> 4];
      out += Hex[code & 15];
    }
  }
  return out;
}

bool IsAscii(std::string_view text) {
  for (char ch : text)
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  return true;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) NextUtf8CodePoint(text, i);
  return count;
}

// Counts as Utf8Length does and never cuts a valid character in two. The result is a view into the
// given text, which must outlive it.
std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < characters; ++count) {
    if (static_cast<unsigned char>(text[i]) < 0x80) ++i;
    else NextUtf8CodePoint(text, i);
  }
  return text.substr(0, i);
}

std::wstring Utf8ToWide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const long decoded = NextUtf8CodePoint(text, i);
    const std::uint32_t cp = decoded < 0 ? 0xFFFDu : static_cast<std::uint32_t>(decoded);
    // Where wchar_t has 16 bits a code point above 0xFFFF needs a surrogate pair: 0x1F600 less
    // 0x10000 is 0xF600, which gives D83D and DE00.
    if (cp >= 0x10000 && sizeof(wchar_t) == 2) {
      out += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<wchar_t>(cp);
    }
  }
  return out;
}

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto unit = static_cast<std::uint32_t>(text[i]);
    // A high surrogate is joined only with a low one right behind it. An unpaired one falls
    // through to AppendUtf8 and keeps its value in three bytes.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
      const auto low = static_cast<std::uint32_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendUtf8(out, unit);
  }
  return out;
}

// Only a to z are folded; all other bytes, those of UTF-8 characters included, must be equal.
bool SameTextAscii(std::string_view a, std::string_view b) {
  const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

// Every letter of those scripts has its other case in as many UTF-8 bytes, so texts of other
// lengths differ.
bool SameTextUtf8(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0, j = 0; i < a.size();) {
    const auto byteA = static_cast<unsigned char>(a[i]), byteB = static_cast<unsigned char>(b[j]);
    // If only one of the bytes is ASCII the texts differ, and the comparison shows it: SmallLetter
    // never takes a value from 0x80 on below 0x80.
    if (byteA < 0x80 || byteB < 0x80) {
      if (SmallLetter(byteA) != SmallLetter(byteB)) return false;
      ++i, ++j;
      continue;
    }
    const long ca = NextUtf8CodePoint(a, i), cb = NextUtf8CodePoint(b, j);
    if (ca < 0 || cb < 0) {
      // Bytes that do not decode match only when both fail and are the same byte.
      if (ca != cb || byteA != byteB) return false;
    } else if (SmallLetter(static_cast<std::uint32_t>(ca)) != SmallLetter(static_cast<std::uint32_t>(cb))) {
      return false;
    }
  }
  return true;
}

// Folds by the same SmallLetter as SameTextUtf8, which makes the result usable as a key for
// lookups without regard to case.
std::string FoldUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      out += static_cast<char>(SmallLetter(static_cast<unsigned char>(text[i++])));
      continue;
    }
    const long cp = NextUtf8CodePoint(text, i);
    // A byte that does not decode is copied as it is, so differing broken texts stay different.
    if (cp < 0) out += text[at];
    else AppendUtf8(out, SmallLetter(static_cast<std::uint32_t>(cp)));
  }
  return out;
}
