// Writes the screen as an RGB PNG.
#pragma once

#include <string>

#include "console/headless/write_result.h"
#include "console/screen.h"

namespace schemes {

// The screen through the palette, each pixel scale x scale (1..8) pixels.
[[nodiscard]] WriteResult writeScreenPng(const std::string& path, const ScreenImage& image,
                                         const Palette& palette, int scale = 1);

// The screen as the smallest PNG this writer makes: 16 colours of 4 bits,
// compressed hardest (for a picture sent with a web page).
[[nodiscard]] WriteResult writeScreenPngSmallest(const std::string& path, const ScreenImage& image,
                                                 const Palette& palette);

}  // namespace schemes
