#pragma once
// Graphic controls (labels, pictures, bevels, paint boxes) have no window: their parent paints them
// in creation order, and a change repaints the parent.
#include <windows.h>

#include "ui/Control.h"

namespace ui {

class TLabel;

void PaintGraphicChildren(TWinControl& parent, HDC dc);
TRect ShownLabelBounds(const TLabel& label, HDC dc, int dpi);  // scaled, grown to the text in the label's font

}  // namespace ui
