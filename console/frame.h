// Turns the screen image into a 32-bit frame through the palette.
#pragma once

#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace schemes {

// 640 x 350 pixels of 0xFFRRGGBB (opaque), row after row.
using Frame = std::vector<std::uint32_t>;

// Writes kScreenWidth * kScreenHeight pixels to out.
void convertFrame(const ScreenImage& image, const Palette& palette, std::uint32_t* out);

}  // namespace schemes
