/*
 * Converts design pixels to a window's dpi and widens label boxes to fit their text.
 */
#include "ui/Scaling.h"

#include <algorithm>
#include <cstdint>

namespace ui {

int ScaleToDpi(int designPixels, int dpi) {
  const std::int64_t product = std::int64_t(designPixels) * dpi;
  const std::int64_t half = DesignDpi / 2;
  // Division truncates toward zero, so negatives are rounded as positives: at 144 dpi, 5 gives 8
  // and -5 gives -8.
  return int(product >= 0 ? (product + half) / DesignDpi : -((-product + half) / DesignDpi));
}

TRect ScaleToDpi(const TRect& design, int dpi) {
  const int left = ScaleToDpi(design.Left, dpi), top = ScaleToDpi(design.Top, dpi);
  // Left 1, width 1 at 144 dpi: edges 2 and 3, width 1.
  return {left, top, ScaleToDpi(design.Right(), dpi) - left, ScaleToDpi(design.Bottom(), dpi) - top};
}

TRect GrowToFit(const TRect& box, int textWidth, int textHeight, TAlignment alignment) {
  TRect r = box;
  r.Height = std::max(box.Height, textHeight);
  if (textWidth <= box.Width) return r;
  r.Width = textWidth;
  if (alignment == TAlignment::RightJustify) r.Left = box.Right() - textWidth;
  if (alignment == TAlignment::Center) r.Left = box.Left - (textWidth - box.Width) / 2;
  return r;
}

}  // namespace ui
