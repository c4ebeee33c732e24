// A picture as 0xRRGGBB pixels, row after row, read from or written to PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace schemes::window_test {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  friend bool operator==(const RgbImage&, const RgbImage&) = default;
};

std::optional<RgbImage> readPng(const std::string& path);
// For looking at a failure; returns false when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image);

// How many pixels differ; images of different sizes differ everywhere.
std::size_t differingPixels(const RgbImage& a, const RgbImage& b);

// The picture scaled to width x height by bilinear filtering, with pixel
// centres mapped onto pixel centres.
RgbImage scaledBilinear(const RgbImage& source, int width, int height);

// The largest difference of one colour channel between two pixels.
int channelDistance(std::uint32_t a, std::uint32_t b);

}  // namespace schemes::window_test
