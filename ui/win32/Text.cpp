#include <tuple>

#include "i18n/text/TextUtils.h"
#include "ui/Scaling.h"
#include "ui/win32/Gdi.h"

namespace ui {

std::wstring Widen(const std::string& s) { return Utf8ToWide(s); }
std::string Narrow(const std::wstring& w) { return WideToUtf8(w); }

COLORREF ToColorRef(TColor c) {
  if (IsSystemColor(c)) return GetSysColor(int(c & 0xFF));
  return COLORREF(c & 0xFFFFFF);
}

HBRUSH SolidBrush(TColor c) {
  static TGdiCache<COLORREF, HBRUSH> cache;
  const COLORREF ref = ToColorRef(c);
  return cache.Get(ref, [ref] { return CreateSolidBrush(ref); });
}

HFONT FontHandle(const TFont& f, int dpi) {
  // Asking for the Cyrillic character set lets the font mapper pick a face that has it
  // when the named one is missing (MS Sans Serif under Wine).
  using Key = std::tuple<std::string, int, bool, bool, bool>;
  static TGdiCache<Key, HFONT> cache;
  const int height = ScaleToDpi(f.Height(), dpi);
  return cache.Get(Key{f.Name, height, f.Bold, f.Italic, f.Underline}, [&f, height] {
    return CreateFontW(-height, 0, 0, 0, f.Bold ? FW_BOLD : FW_NORMAL, f.Italic, f.Underline, FALSE,
                       RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, Widen(f.Name).c_str());
  });
}

}  // namespace ui
