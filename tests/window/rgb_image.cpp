/*
 * Reads and writes PNG files through libpng's simplified API and compares or scales the pictures
 * in memory. A pixel is one integer with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
 * 7; the file side uses three bytes per pixel in the same order. The functions that work on single
 * channels step through the shifts 0, 8 and 16.
 */
#include "rgb_image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace schemes::window_test {

std::optional<RgbImage> readPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  png.format = PNG_FORMAT_RGB;
  // The size follows from png.format, so the format has to be set first: 2 x 2 pixels in RGB take
  // 12 bytes.
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  RgbImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // The bytes 0x12, 0x34, 0x56 become the pixel 0x123456.
    image.pixels[i] = (std::uint32_t{bytes[3 * i]} << 16) | (std::uint32_t{bytes[3 * i + 1]} << 8) |
                      bytes[3 * i + 2];
  }
  return image;
}

bool writePng(const std::string& path, const RgbImage& image) {
  std::vector<std::uint8_t> bytes(image.pixels.size() * 3);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // The casts keep the lowest eight bits, which cuts off the channels above the one wanted.
    bytes[3 * i] = static_cast<std::uint8_t>(image.pixels[i] >> 16);
    bytes[3 * i + 1] = static_cast<std::uint8_t>(image.pixels[i] >> 8);
    bytes[3 * i + 2] = static_cast<std::uint8_t>(image.pixels[i]);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

std::size_t differingPixels(const RgbImage& a, const RgbImage& b) {
  // Without this the loop could read past the end of the smaller picture.
  if (a.width != b.width || a.height != b.height) return std::max(a.pixels.size(), b.pixels.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i] ? 1 : 0;
  return count;
}

RgbImage scaledBilinear(const RgbImage& source, int width, int height) {
  RgbImage scaled{width, height, {}};
  scaled.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const double stepX = static_cast<double>(source.width) / width;
  const double stepY = static_cast<double>(source.height) / height;
  auto clampTo = [](double value, int last) { return std::clamp(value, 0.0, static_cast<double>(last)); };
  for (int y = 0; y < height; ++y) {
    // The half pixels line up the centres. From 2 rows to 4 the step is 0.5, so y = 0 to 3 give
    // -0.25, 0.25, 0.75 and 1.25, and the clamp turns the outer two into 0 and 1.
    const double v = clampTo((y + 0.5) * stepY - 0.5, source.height - 1);
    const int y0 = static_cast<int>(v);
    const int y1 = std::min(y0 + 1, source.height - 1);
    const double fy = v - y0;
    for (int x = 0; x < width; ++x) {
      const double u = clampTo((x + 0.5) * stepX - 0.5, source.width - 1);
      const int x0 = static_cast<int>(u);
      // In the last column both neighbours are the same pixel, so nothing is read beyond the row.
      const int x1 = std::min(x0 + 1, source.width - 1);
      const double fx = u - x0;
      std::uint32_t pixel = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        auto at = [&](int px, int py) { return (source.at(px, py) >> shift) & 0xFFu; };
        const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
        const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
        // The weights add up to 1, so the rounded value stays within 0 to 255 and cannot spill
        // into the next channel.
        pixel |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
      }
      scaled.pixels.push_back(pixel);
    }
  }
  return scaled;
}

int channelDistance(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int difference = std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu));
    // The largest, not the sum: 0x102030 and 0x112530 differ by 1, 5 and 0, which gives 5.
    largest = std::max(largest, difference);
  }
  return largest;
}

}  // namespace schemes::window_test
