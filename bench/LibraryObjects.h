#pragma once
// Counts the USER and GDI objects a loaded library makes and still holds, for the measuring host:
// Wine answers no GUI resource counts, so the library's calls of the object makers and destroyers
// are routed through counters by rewriting its import table. An object counts as held while the
// library has not deleted it and it is still valid (a window's menu goes with the window).
#include <windows.h>

#include <cstring>
#include <map>
#include <string>

#include "tests/support/ImportTable.h"

namespace objects {

enum class TKind { Gdi, Dc, Menu, Accelerators, Icon };

inline std::map<HANDLE, TKind>& Held() {
  static std::map<HANDLE, TKind> held;
  return held;
}
inline std::map<std::string, int>& Calls() {
  static std::map<std::string, int> calls;
  return calls;
}

template <class T>
T Made(const char* maker, T handle, TKind kind) {
  ++Calls()[maker];
  if (handle) Held()[HANDLE(handle)] = kind;
  return handle;
}
inline void Gone(const char* destroyer, HANDLE handle) {
  ++Calls()[destroyer];
  Held().erase(handle);
}

inline bool StillValid(HANDLE handle, TKind kind) {
  switch (kind) {
    case TKind::Gdi:
    case TKind::Dc: return GetObjectType(HGDIOBJ(handle)) != 0;
    case TKind::Menu: return IsMenu(HMENU(handle));
    case TKind::Accelerators: return CopyAcceleratorTableW(HACCEL(handle), nullptr, 0) > 0;
    case TKind::Icon: {
      ICONINFO info{};
      if (!GetIconInfo(HICON(handle), &info)) return false;
      if (info.hbmMask) DeleteObject(info.hbmMask);
      if (info.hbmColor) DeleteObject(info.hbmColor);
      return true;
    }
  }
  return false;
}

// The objects the library holds now; the ones no longer valid are forgotten.
inline std::size_t HeldCount() {
  for (auto it = Held().begin(); it != Held().end();) it = StillValid(it->first, it->second) ? std::next(it) : Held().erase(it);
  return Held().size();
}

HFONT WINAPI CountedCreateFontIndirectW(const LOGFONTW* font) { return Made("CreateFontIndirectW", CreateFontIndirectW(font), TKind::Gdi); }
HBRUSH WINAPI CountedCreateSolidBrush(COLORREF color) { return Made("CreateSolidBrush", CreateSolidBrush(color), TKind::Gdi); }
HPEN WINAPI CountedCreatePen(int style, int width, COLORREF color) { return Made("CreatePen", CreatePen(style, width, color), TKind::Gdi); }
HBITMAP WINAPI CountedCreateCompatibleBitmap(HDC dc, int cx, int cy) {
  return Made("CreateCompatibleBitmap", CreateCompatibleBitmap(dc, cx, cy), TKind::Gdi);
}
HDC WINAPI CountedCreateCompatibleDC(HDC dc) { return Made("CreateCompatibleDC", CreateCompatibleDC(dc), TKind::Dc); }
HANDLE WINAPI CountedLoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  HANDLE image = LoadImageW(module, name, type, cx, cy, flags);
  if (flags & LR_SHARED) return image;   // shared images are the system's to keep
  return Made("LoadImageW", image, type == IMAGE_BITMAP ? TKind::Gdi : TKind::Icon);
}
BOOL WINAPI CountedDeleteObject(HGDIOBJ object) {
  Gone("DeleteObject", object);
  return DeleteObject(object);
}
BOOL WINAPI CountedDeleteDC(HDC dc) {
  Gone("DeleteDC", dc);
  return DeleteDC(dc);
}
HMENU WINAPI CountedCreateMenu() { return Made("CreateMenu", CreateMenu(), TKind::Menu); }
HMENU WINAPI CountedCreatePopupMenu() { return Made("CreatePopupMenu", CreatePopupMenu(), TKind::Menu); }
BOOL WINAPI CountedDestroyMenu(HMENU menu) {
  Gone("DestroyMenu", menu);
  return DestroyMenu(menu);
}
HACCEL WINAPI CountedCreateAcceleratorTableW(LPACCEL accels, int count) {
  return Made("CreateAcceleratorTableW", CreateAcceleratorTableW(accels, count), TKind::Accelerators);
}
BOOL WINAPI CountedDestroyAcceleratorTable(HACCEL accels) {
  Gone("DestroyAcceleratorTable", accels);
  return DestroyAcceleratorTable(accels);
}
BOOL WINAPI CountedDestroyIcon(HICON icon) {
  Gone("DestroyIcon", icon);
  return DestroyIcon(icon);
}

// Points the library's imports of the makers and destroyers above at their counters.
inline void CountObjectsOf(HMODULE library) {
  const struct {
    const char* Module;
    const char* Name;
    void* Counter;
  } routes[] = {
      {"gdi32.dll", "CreateFontIndirectW", reinterpret_cast<void*>(CountedCreateFontIndirectW)},
      {"gdi32.dll", "CreateSolidBrush", reinterpret_cast<void*>(CountedCreateSolidBrush)},
      {"gdi32.dll", "CreatePen", reinterpret_cast<void*>(CountedCreatePen)},
      {"gdi32.dll", "CreateCompatibleBitmap", reinterpret_cast<void*>(CountedCreateCompatibleBitmap)},
      {"gdi32.dll", "CreateCompatibleDC", reinterpret_cast<void*>(CountedCreateCompatibleDC)},
      {"gdi32.dll", "DeleteObject", reinterpret_cast<void*>(CountedDeleteObject)},
      {"gdi32.dll", "DeleteDC", reinterpret_cast<void*>(CountedDeleteDC)},
      {"user32.dll", "LoadImageW", reinterpret_cast<void*>(CountedLoadImageW)},
      {"user32.dll", "CreateMenu", reinterpret_cast<void*>(CountedCreateMenu)},
      {"user32.dll", "CreatePopupMenu", reinterpret_cast<void*>(CountedCreatePopupMenu)},
      {"user32.dll", "DestroyMenu", reinterpret_cast<void*>(CountedDestroyMenu)},
      {"user32.dll", "CreateAcceleratorTableW", reinterpret_cast<void*>(CountedCreateAcceleratorTableW)},
      {"user32.dll", "DestroyAcceleratorTable", reinterpret_cast<void*>(CountedDestroyAcceleratorTable)},
      {"user32.dll", "DestroyIcon", reinterpret_cast<void*>(CountedDestroyIcon)},
  };
  imports::ForEachSlot(library, [&](const char* module, const std::string& function, void** slot) {
    for (const auto& route : routes)
      if (_stricmp(module, route.Module) == 0 && function == route.Name) imports::Point(slot, route.Counter);
  });
}

}  // namespace objects
