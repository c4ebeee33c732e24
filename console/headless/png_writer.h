// Writes the screen as an RGB PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/headless/write_result.h"
#include "console/screen.h"

namespace schemes {

// The screen through the palette, each pixel scale x scale (1..8) pixels.
[[nodiscard]] WriteResult writeScreenPng(const std::string& path, const ScreenImage& image,
                                         const Palette& palette, int scale = 1);

// The same PNG's bytes, in memory; the error, if any, says why alone.
[[nodiscard]] WriteResult encodeScreenPng(const ScreenImage& image, const Palette& palette,
                                          int scale, std::vector<std::uint8_t>& bytes);

// The screen as the smallest PNG this writer makes, in memory: 16 colours
// of 4 bits, compressed hardest (for a picture sent with a web page).
[[nodiscard]] WriteResult encodeScreenPngSmallest(const ScreenImage& image, const Palette& palette,
                                                  std::vector<std::uint8_t>& bytes);

}  // namespace schemes
