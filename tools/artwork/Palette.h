#pragma once
// The sixteen colours of a 4-bit Windows bitmap, in the order of the system palette.
#include <array>
#include <cstdint>

namespace artwork {

struct TRgb {
  std::uint8_t R, G, B;
};

enum TPen : std::uint8_t {
  Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver,
  Gray, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White
};

inline constexpr std::array<TRgb, 16> Palette{{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
    {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255},
    {255, 0, 255}, {0, 255, 255}, {255, 255, 255}}};

}  // namespace artwork
