#pragma once
// The main window's drawing and the library's icon.
#include <vector>

#include "tools/artwork/IndexImage.h"

namespace artwork {

// Two meshing wheels, a column of strength formulas and a hub section: 453 x 365 on white.
TIndexImage MainPicture();

// The window's icon: 32 x 32 and 16 x 16; Fuchsia marks the see-through pixels.
std::vector<TIndexImage> MainIcons();

}  // namespace artwork
