// The mode 9 raster: 640 x 350 colour indices, the 16-entry palette and the
// 64-colour set it picks from.
#pragma once

#include <array>
#include <cstdint>

namespace schemes {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;

// One byte per pixel, row after row; every byte holds a colour index 0..15.
using ScreenImage = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// The colours a screen shows at once: colour indices 0 .. kPaletteColours - 1.
inline constexpr int kPaletteColours = 16;
// Colours as 0x00RRGGBB.
using Palette = std::array<std::uint32_t, kPaletteColours>;

inline constexpr std::size_t pixelOffset(int x, int y) {
  return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}

// Entry n of the 64-colour set: 0xAA for the high bit (bits 2, 1, 0 for red,
// green, blue) plus 0x55 for the low bit (bits 5, 4, 3).
constexpr std::uint32_t basePaletteEntry(int n) {
  auto component = [n](int highBit, int lowBit) -> std::uint32_t {
    return 0xAAu * ((static_cast<unsigned>(n) >> highBit) & 1u) +
           0x55u * ((static_cast<unsigned>(n) >> lowBit) & 1u);
  };
  return (component(2, 5) << 16) | (component(1, 4) << 8) | component(0, 3);
}

inline constexpr std::array<std::uint32_t, 64> basePalette = [] {
  std::array<std::uint32_t, 64> colours{};
  for (int n = 0; n < 64; ++n) colours[static_cast<std::size_t>(n)] = basePaletteEntry(n);
  return colours;
}();

// The palette selected with mode 9.
inline constexpr Palette kMode9Palette = [] {
  constexpr int entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  Palette palette{};
  for (std::size_t i = 0; i < 16; ++i) {
    palette[i] = basePalette[static_cast<std::size_t>(entries[i])];
  }
  return palette;
}();

}  // namespace schemes
