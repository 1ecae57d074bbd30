#pragma once
// What the windows of the back end are made and drawn with: the module they belong to, texts in
// the W functions, colours, fonts, pictures and the dpi they are shown at.
#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "ui/Graphics.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;   // the module holding this code: the DLL or the exe

namespace ui {

// The module holding the code: windows and classes belong to it, not to the host's executable.
inline HINSTANCE OwnModule() { return HINSTANCE(&__ImageBase); }

// GDI objects made once per distinct key and kept while the module is loaded; deleted when it is
// unloaded, so that no load of the library leaves any behind.
template <class Key, class Handle>
class TGdiCache {
 public:
  TGdiCache() = default;
  TGdiCache(const TGdiCache&) = delete;
  TGdiCache& operator=(const TGdiCache&) = delete;
  ~TGdiCache() {
    for (const auto& entry : FMap)
      if (entry.second) DeleteObject(entry.second);
  }
  template <class TMake>
  Handle Get(const Key& key, TMake make) {
    if (auto it = FMap.find(key); it != FMap.end()) return it->second;
    return FMap[key] = make();
  }

 private:
  std::map<Key, Handle> FMap;
};

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& text);
COLORREF ToColorRef(TColor c);
HBRUSH SolidBrush(TColor c);              // cached per colour
HFONT FontHandle(const TFont& font, int dpi);   // the 96-dpi font at that dpi; cached per distinct font
int WindowDpi(HWND window);               // the dpi the window is shown at
void TellFormDpi(HWND form, int dpi);       // the dpi a form was told to take (WM_DPICHANGED)
void ForgetFormDpi(HWND form);
// The work area of the monitor a form belongs to (place: where it would stand on the screen); for
// a window not yet made, that of the window it opens over, as a centred form.
RECT FormWorkArea(HWND form, const RECT& place, bool centred);
void AdjustFrameForDpi(RECT& rect, HWND window, int dpi);   // client rectangle -> window rectangle
HBITMAP LoadPictureBitmap(const TPicture& picture, int dpi);   // scaled from 96 dpi; cached; null when it cannot be loaded

// WM_PAINT of a window drawn off screen first and then copied, so that zooming and scrolling do not
// flicker: paint gets a memory DC of the client's size. Its DCs and bitmap are freed and EndPaint
// is called however paint ends, also by a throw (which goes on to the caller).
void PaintBuffered(HWND window, const std::function<void(HDC dc, const RECT& client)>& paint);

}  // namespace ui
