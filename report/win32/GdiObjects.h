#pragma once
// GDI objects that free themselves, so that a throw between making and freeing leaks none.
#include <windows.h>

#include <memory>
#include <type_traits>

struct TGdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using TGdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, TGdiDeleter>;

// A bitmap compatible with a device and a memory DC drawing into it; when it goes, the DC gets its
// own bitmap back and both are freed.
class TMemoryCanvas {
 public:
  TMemoryCanvas(HDC like, int width, int height)
      : FDC(CreateCompatibleDC(like)), FBitmap(CreateCompatibleBitmap(like, width, height)) {
    if (FDC && FBitmap) FOld = SelectObject(FDC, FBitmap.get());
  }
  ~TMemoryCanvas() {
    if (FOld) SelectObject(FDC, FOld);
    FBitmap.reset();
    if (FDC) DeleteDC(FDC);
  }
  TMemoryCanvas(const TMemoryCanvas&) = delete;
  TMemoryCanvas& operator=(const TMemoryCanvas&) = delete;

  explicit operator bool() const { return FOld != nullptr; }
  HDC DC() const { return FDC; }
  HBITMAP Bitmap() const { return static_cast<HBITMAP>(FBitmap.get()); }

 private:
  HDC FDC;
  TGdiObject FBitmap;
  HGDIOBJ FOld = nullptr;
};
