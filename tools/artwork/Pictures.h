#pragma once
// The pictures the windows show: the main window's drawing, its icon and the button pictures.
#include <string>
#include <utility>
#include <vector>

#include "tools/artwork/IndexImage.h"

namespace artwork {

// Two meshing wheels, a column of strength formulas and a hub section: 453 x 365 on white.
TIndexImage MainPicture();

// The window's icon: 32 x 32 and 16 x 16; Fuchsia marks the see-through pixels.
std::vector<TIndexImage> MainIcons();

// Rows of colour letters: '.' Fuchsia, k black, g gray, s silver, w white, r red, m maroon,
// b blue, n navy, G green, l lime, y yellow, o olive, a aqua, t teal, p purple.
TIndexImage PixelArt(const std::vector<std::string>& rows);

// The 16 x 16 button pictures by file name (without extension); the bottom-left pixel's colour
// is the see-through one.
std::vector<std::pair<std::string, TIndexImage>> ButtonGlyphs();

}  // namespace artwork
