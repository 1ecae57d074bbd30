#pragma once
// Forms are laid out at 96 dpi; a back end shows them at the dpi of their window by multiplying
// every place, size and font height by dpi / 96.
#include "ui/Types.h"

namespace ui {

constexpr int DesignDpi = 96;

int ScaleToDpi(int designPixels, int dpi);   // rounded to the nearest pixel, halves away from zero
// Edges are scaled, not widths: controls that touch at 96 dpi still touch, and a control ends
// where the scaled design says it ends.
TRect ScaleToDpi(const TRect& design, int dpi);

// A label's box grown to hold its text, as an auto-sized label does: never smaller than the box;
// a left-aligned label keeps its left edge, a right-aligned one its right, a centred one its centre;
// the top stays.
TRect GrowToFit(const TRect& box, int textWidth, int textHeight, TAlignment alignment);

}  // namespace ui
