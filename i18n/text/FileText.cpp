/*
 * Turns the bytes of a file into text and back, keeping the encoding beside the text so that the
 * file can be written again in its own form. Between the two stands a kept form without a
 * byte-order mark: UTF-8 for the Unicode files, unchanged bytes for Windows-1251. DecodeFileText
 * goes through it to UTF-8, and EncodeFileText takes the same steps in reverse.
 */
#include "i18n/text/FileText.h"

#include <cstdint>

#include "i18n/text/Cp1251.h"
#include "i18n/text/TextUtils.h"

namespace {

const std::string Utf8Mark = "\xEF\xBB\xBF", Utf16LeMark = "\xFF\xFE", Utf16BeMark = "\xFE\xFF";

// For a file shorter than the mark, compare sees only the bytes there are and reports a
// difference.
bool StartsWith(const std::string& bytes, const std::string& mark) { return bytes.compare(0, mark.size(), mark) == 0; }

std::string Utf16ToUtf8(const std::string& bytes, std::size_t from, bool bigEndian) {
  const auto unitAt = [&](std::size_t i) -> std::uint32_t {
    const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::string out;
  out.reserve(bytes.size() - from);
  // An odd last byte is no whole unit and is dropped.
  for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const std::uint32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Joins a surrogate pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
        // extra step of 2 skips the low half.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, unit);
  }
  return out;
}

// The kept text is UTF-8 the reader made, or that Utf8ToKept took; a stray byte becomes U+FFFD.
std::string Utf8ToUtf16(const std::string& text, bool bigEndian) {
  std::string out;
  // Doubling is enough: an ASCII byte becomes two bytes, and a four-byte sequence becomes two
  // units, again four bytes.
  out.reserve(2 * text.size() + 2);
  const auto put = [&](std::uint32_t unit) {
    out += static_cast<char>(bigEndian ? unit >> 8 : unit & 0xFF);
    out += static_cast<char>(bigEndian ? unit & 0xFF : unit >> 8);
  };
  for (std::size_t i = 0; i < text.size();) {
    const long decoded = NextUtf8CodePoint(text, i);
    const std::uint32_t cp = decoded < 0 ? 0xFFFDu : static_cast<std::uint32_t>(decoded);
    if (cp >= 0x10000) {
      // Splits what UTF-16 cannot hold in one unit: 0x1F600 less 0x10000 is 0xF600, whose upper
      // bits give 0xD83D and lower ten bits 0xDE00.
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

}  // namespace

// Only the mark decides the encoding, so UTF-8 without one is taken as Windows-1251.
TFileText KeepFileText(std::string bytes) {
  if (StartsWith(bytes, Utf16LeMark)) return {Utf16ToUtf8(bytes, 2, false), TFileEncoding::Utf16Le};
  if (StartsWith(bytes, Utf16BeMark)) return {Utf16ToUtf8(bytes, 2, true), TFileEncoding::Utf16Be};
  if (StartsWith(bytes, Utf8Mark)) return {bytes.erase(0, Utf8Mark.size()), TFileEncoding::Utf8};
  return {std::move(bytes), TFileEncoding::Cp1251};
}

// The text must already be in the kept form of this encoding. Windows-1251 has no mark and goes
// out unchanged.
std::string EncodeKeptText(std::string kept, TFileEncoding encoding) {
  switch (encoding) {
    case TFileEncoding::Utf16Le: return Utf16LeMark + Utf8ToUtf16(kept, false);
    case TFileEncoding::Utf16Be: return Utf16BeMark + Utf8ToUtf16(kept, true);
    case TFileEncoding::Utf8: return kept.insert(0, Utf8Mark);
    case TFileEncoding::Cp1251: break;
  }
  return kept;
}

// ASCII is the same bytes in every form: such a text is kept without a copy.
std::string KeptToUtf8(std::string kept, TFileEncoding encoding) {
  if (encoding == TFileEncoding::Cp1251 && !IsAscii(kept)) return Cp1251ToUtf8(kept);
  return kept;
}

// For Windows-1251, characters outside the code page become '?'; the Unicode forms lose nothing
// here.
std::string Utf8ToKept(std::string_view text, TFileEncoding encoding) {
  return encoding == TFileEncoding::Cp1251 ? Utf8ToCp1251(text).Bytes : std::string(text);
}

TFileText DecodeFileText(std::string bytes) {
  TFileText kept = KeepFileText(std::move(bytes));
  // Encoding still names the form of the file, although Text is now UTF-8; EncodeFileText needs it
  // to write that form again.
  kept.Text = KeptToUtf8(std::move(kept.Text), kept.Encoding);
  return kept;
}

std::string EncodeFileText(const std::string& text, TFileEncoding encoding) {
  return EncodeKeptText(Utf8ToKept(text, encoding), encoding);
}
