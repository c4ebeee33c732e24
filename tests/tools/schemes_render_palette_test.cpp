// schemes-render --palette as a process: the light palette in the picture
// and in the GIF, the standard one unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/light_palette.h"
#include "tests/test_support/gif_reading.h"
#include "tests/test_support/png_reading.h"
#include "tests/test_support/render_directory.h"

namespace schemes {
namespace {

using SchemesRenderPalette = RenderInDirectory;

std::uint32_t rgbAt(const Picture& picture, int x, int y) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)) * 3;
  return std::uint32_t{picture.rgb[i]} << 16 | std::uint32_t{picture.rgb[i + 1]} << 8 |
         picture.rgb[i + 2];
}

TEST_F(SchemesRenderPalette, LightPictureAndGifShowEachColoursCounterpart) {
  ASSERT_EQ(render("24 2 5 -o standard.png").status, 0);
  ASSERT_EQ(render("24 2 5 --palette standard -o named.png").status, 0);
  const RenderProcess light =
      render("24 2 5 --palette light --speed 64 --gif light.gif -o light.png");
  ASSERT_EQ(light.status, 0) << light.errors;
  const Picture standard = readPng(dir / "standard.png");
  const Picture lightPicture = readPng(dir / "light.png");
  EXPECT_EQ(readPng(dir / "named.png").rgb, standard.rgb);
  ASSERT_EQ(lightPicture.rgb.size(), standard.rgb.size());

  // The cleared left margin shows the dark-blue background, which becomes
  // the white page; phase U's first coil side (slot 1, x 44) is white and
  // becomes black.
  ASSERT_EQ(rgbAt(standard, 10, 200), 0x000055u);
  EXPECT_EQ(rgbAt(lightPicture, 10, 200), 0xFFFFFFu);
  ASSERT_EQ(rgbAt(standard, 44, 200), 0xFFFFFFu);
  EXPECT_EQ(rgbAt(lightPicture, 44, 200), 0x000000u);
  // Every pixel in the counterpart of its colour.
  int wrong = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      wrong += rgbAt(lightPicture, x, y) != lightCounterpart(rgbAt(standard, x, y));
    }
  }
  EXPECT_EQ(wrong, 0);

  // The GIF ends on the light picture.
  std::vector<std::uint32_t> last;
  const GifSummary summary = composeGifFile(
      dir / "light.gif", [&](const ComposedGifFrame& frame) { last = frame.picture; });
  ASSERT_EQ(summary.error, "");
  ASSERT_EQ(last.size(), 640u * 350u);
  int differing = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      differing += last[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)] !=
                   rgbAt(lightPicture, x, y);
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(SchemesRenderPalette, RefusesOtherNames) {
  const RenderProcess result = render("24 2 5 --palette dark");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors,
            "schemes-render: --palette: expected light or standard, got 'dark'\n"
            "Try 'schemes-render --help'.\n");
}

}  // namespace
}  // namespace schemes
