// Pictures as bitmaps of the dpi they are shown at, from the module's resources or from files.
#include <string>
#include <tuple>

#include "ui/Scaling.h"
#include "ui/win32/Gdi.h"

namespace ui {

HBITMAP LoadPictureBitmap(const TPicture& p, int dpi) {
  static TGdiCache<std::tuple<int, std::string, int>, HBITMAP> cache;
  return cache.Get(std::make_tuple(int(p.Source()), p.Location(), dpi), [&p, dpi]() -> HBITMAP {
    int width = 0, height = 0;   // 0: as stored
    if (dpi != DesignDpi)
      if (HBITMAP design = LoadPictureBitmap(p, DesignDpi)) {
        BITMAP info{};
        GetObjectW(design, sizeof info, &info);
        width = ScaleToDpi(info.bmWidth, dpi);
        height = ScaleToDpi(info.bmHeight, dpi);
      }
    if (p.Source() == TPicture::TSource::Resource)
      return HBITMAP(LoadImageW(OwnModule(), Widen(p.Location()).c_str(), IMAGE_BITMAP, width, height, LR_CREATEDIBSECTION));
    if (p.Source() == TPicture::TSource::File)
      return HBITMAP(LoadImageW(nullptr, Widen(p.Location()).c_str(), IMAGE_BITMAP, width, height, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    return nullptr;
  });
}

}  // namespace ui
