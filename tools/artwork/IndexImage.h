#pragma once
// A picture of palette indices, top row first, and the files it is stored in.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artwork/Palette.h"

namespace artwork {

struct TIndexImage {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;   // Width * Height palette indices

  TIndexImage(int width, int height, TPen fill)
      : Width(width), Height(height), Pixels(std::size_t(width) * std::size_t(height), fill) {}
  std::uint8_t& At(int x, int y) { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
  std::uint8_t At(int x, int y) const { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
};

// Rows of characters, one per pixel; each character names its colour in `key`
// (for example "k" black, "." the background). Every row must be `width` long.
TIndexImage FromPixelArt(const std::vector<std::string>& rows, const std::string& keyChars,
                         const std::vector<TPen>& keyPens);

// A 4-bit BMP (BITMAPINFOHEADER, the sixteen colours, bottom-up rows padded to four bytes).
std::vector<std::uint8_t> EncodeBmp(const TIndexImage& image);

// An icon file of 4-bit images; pixels of colour `transparent` are left out by the mask.
std::vector<std::uint8_t> EncodeIcon(const std::vector<TIndexImage>& images, TPen transparent);

// Writes the bytes; throws std::runtime_error naming the file when it cannot.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace artwork
