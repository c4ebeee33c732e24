// The frame the window shows: every pixel is its palette entry, made opaque.
#include <gtest/gtest.h>

#include <random>

#include "console/frame.h"

namespace schemes {
namespace {

// Every index at every position of a 16-pixel group, with stray high bits
// that the conversion must ignore, through a palette whose entries have
// distinct bytes in every channel.
TEST(FrameConversion, EveryPixelIsItsOpaquePaletteEntry) {
  Palette palette{};
  for (std::uint32_t i = 0; i < 16; ++i) palette[i] = (i * 0x10u + 1) << 16 | (0xF0u - i * 7) << 8 | (i * 13 + 5);
  ScreenImage image;
  std::mt19937 random(7);
  for (std::size_t i = 0; i < image.size(); ++i) {
    const auto index = static_cast<std::uint8_t>((i + i / 16) % 16);
    image[i] = static_cast<std::uint8_t>(index | ((random() & 15u) << 4));
  }
  std::vector<std::uint32_t> frame(image.size(), 0);
  convertFrame(image, palette, frame.data());
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (frame[i] != (0xFF000000u | palette[image[i] & 15u])) ++wrong;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(frame[0], 0xFF000000u | palette[0]);
  EXPECT_EQ(frame[image.size() - 1], 0xFF000000u | palette[image[image.size() - 1] & 15u]);
}

TEST(FrameConversion, TheModeNinePaletteGivesItsColours) {
  ScreenImage image{};
  image[pixelOffset(0, 0)] = 8;
  image[pixelOffset(639, 349)] = 15;
  image[pixelOffset(320, 175)] = 6;
  std::vector<std::uint32_t> frame(image.size(), 0);
  convertFrame(image, kMode9Palette, frame.data());
  EXPECT_EQ(frame[pixelOffset(0, 0)], 0xFF555555u);
  EXPECT_EQ(frame[pixelOffset(639, 349)], 0xFFFFFFFFu);
  EXPECT_EQ(frame[pixelOffset(320, 175)], 0xFFAA5500u);
  EXPECT_EQ(frame[pixelOffset(1, 0)], 0xFF000000u);
}

}  // namespace
}  // namespace schemes
