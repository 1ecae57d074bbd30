#include "i18n/text/FileText.h"

#include "i18n/text/TextUtils.h"

namespace {

const std::string Utf8Mark = "\xEF\xBB\xBF", Utf16LeMark = "\xFF\xFE", Utf16BeMark = "\xFE\xFF";

bool StartsWith(const std::string& bytes, const std::string& mark) { return bytes.compare(0, mark.size(), mark) == 0; }

// A surrogate pair is one character beyond the code page; an odd last byte is dropped.
std::string Utf16ToCp1251(const std::string& bytes, std::size_t from, bool bigEndian) {
  std::wstring wide;
  wide.reserve((bytes.size() - from) / 2);
  for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
    const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
    const wchar_t unit = static_cast<wchar_t>(hi << 8 | lo);
    if (unit >= 0xDC00 && unit <= 0xDFFF && !wide.empty() && wide.back() == 0xFFFD) continue;
    wide += unit >= 0xD800 && unit <= 0xDFFF ? wchar_t{0xFFFD} : unit;
  }
  return WideToCp1251(wide);
}

std::string Cp1251ToUtf16(const std::string& text, bool bigEndian) {
  std::string bytes;
  bytes.reserve(2 * text.size() + 2);
  for (const wchar_t unit : Cp1251ToWide(text)) {
    const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8 & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

}  // namespace

TFileText DecodeFileText(const std::string& bytes) {
  if (StartsWith(bytes, Utf16LeMark)) return {Utf16ToCp1251(bytes, 2, false), TFileEncoding::Utf16Le};
  if (StartsWith(bytes, Utf16BeMark)) return {Utf16ToCp1251(bytes, 2, true), TFileEncoding::Utf16Be};
  if (StartsWith(bytes, Utf8Mark)) return {Utf8ToCp1251(bytes.substr(Utf8Mark.size())), TFileEncoding::Utf8};
  return {bytes, TFileEncoding::Cp1251};
}

std::string EncodeFileText(const std::string& text, TFileEncoding encoding) {
  switch (encoding) {
    case TFileEncoding::Utf16Le: return Utf16LeMark + Cp1251ToUtf16(text, false);
    case TFileEncoding::Utf16Be: return Utf16BeMark + Cp1251ToUtf16(text, true);
    case TFileEncoding::Utf8: return Utf8Mark + Cp1251ToUtf8(text);
    case TFileEncoding::Cp1251: break;
  }
  return text;
}
