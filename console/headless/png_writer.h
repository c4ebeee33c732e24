// Writes the screen as an RGB PNG.
#pragma once

#include <string>

#include "console/headless/write_result.h"
#include "console/screen.h"

namespace schemes {

// The screen through the palette, each pixel scale x scale (1..8) pixels.
[[nodiscard]] WriteResult writeScreenPng(const std::string& path, const ScreenImage& image,
                                         const Palette& palette, int scale = 1);

}  // namespace schemes
