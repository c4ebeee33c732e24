// The GIF encoder: what a viewer composes from its frames, the rectangles and
// colour tables it writes, and times longer than one frame can hold.
#include "console/headless/gif_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/test_support/gif_reading.h"

namespace schemes {
namespace {

struct Screen {
  ScreenImage image{};
  Palette palette = kMode9Palette;
};

struct SeenFrame {
  int left, top, width, height, hundredths, transparent;
  bool localColourTable;
  std::vector<std::uint32_t> picture;
};

// Encodes the screens, each for `hundredths`, and reads the GIF back.
std::vector<SeenFrame> encodeAndCompose(const std::vector<Screen>& screens, int hundredths,
                                        GifSettings settings = {}) {
  GifEncoder encoder(settings);
  for (const Screen& screen : screens) encoder.addFrame(screen.image, screen.palette, hundredths);
  const EncodedGif gif = encoder.finish();
  EXPECT_EQ(gif.error, "");
  std::vector<SeenFrame> frames;
  const GifSummary summary = composeGif(gif.bytes, [&](const ComposedGifFrame& frame) {
    EXPECT_EQ(frame.disposal, 1) << "frames stay in place";
    frames.push_back({frame.left, frame.top, frame.width, frame.height, frame.hundredths,
                      frame.transparent, frame.localColourTable, frame.picture});
  });
  EXPECT_EQ(summary.error, "");
  EXPECT_EQ(summary.width, kScreenWidth * settings.scale);
  EXPECT_EQ(summary.height, kScreenHeight * settings.scale);
  EXPECT_EQ(summary.loopsForEver, settings.loop);
  return frames;
}

void fillRectangle(ScreenImage& image, int left, int top, int right, int bottom, int colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x)
      image[pixelOffset(x, y)] = static_cast<std::uint8_t>(colour);
  }
}

// Each pixel a colour from 0 to 7, at random: a background on which only
// the changed pixels are cheap to store.
ScreenImage busyScreen() {
  std::mt19937 random(9);
  ScreenImage image{};
  for (std::uint8_t& pixel : image) pixel = static_cast<std::uint8_t>(random() % 8);
  return image;
}

class GifEncoderScale : public ::testing::TestWithParam<int> {};

// A run of screens with text-like blocks, a palette change and a change
// back: every composed frame is the screen it was made of, at the scale.
TEST_P(GifEncoderScale, EveryComposedFrameIsItsScreen) {
  const int scale = GetParam();
  std::vector<Screen> screens(5);
  fillRectangle(screens[0].image, 0, 0, 639, 13, 3);
  screens[1] = screens[0];
  fillRectangle(screens[1].image, 100, 200, 140, 260, 15);
  screens[2] = screens[1];
  screens[2].palette[0] = basePalette[8];  // the program's dark blue background
  screens[3] = screens[2];
  fillRectangle(screens[3].image, 300, 20, 301, 21, 12);
  screens[4] = screens[3];
  screens[4].palette = kMode9Palette;

  const std::vector<SeenFrame> frames = encodeAndCompose(screens, 7, {scale, true});
  ASSERT_EQ(frames.size(), screens.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].hundredths, 7);
    EXPECT_TRUE(showsScreen(frames[i].picture, screens[i].image, screens[i].palette, scale));
  }
  // Only the frames whose palette is not the first one's carry a table.
  EXPECT_FALSE(frames[1].localColourTable);
  EXPECT_TRUE(frames[2].localColourTable);
  EXPECT_TRUE(frames[3].localColourTable);
  EXPECT_FALSE(frames[4].localColourTable);
  // The first frame is the whole screen; the block and the two pixels are
  // stored alone; the background's new colour changes the screen below
  // the top row of text.
  EXPECT_EQ((std::vector{frames[0].left, frames[0].top, frames[0].width, frames[0].height}),
            (std::vector{0, 0, 640 * scale, 350 * scale}));
  EXPECT_EQ((std::vector{frames[1].left, frames[1].top, frames[1].width, frames[1].height}),
            (std::vector{100 * scale, 200 * scale, 41 * scale, 61 * scale}));
  EXPECT_EQ((std::vector{frames[2].left, frames[2].top, frames[2].width, frames[2].height}),
            (std::vector{0, 14 * scale, 640 * scale, 336 * scale}));
  EXPECT_EQ((std::vector{frames[3].left, frames[3].top, frames[3].width, frames[3].height}),
            (std::vector{300 * scale, 20 * scale, 2 * scale, 2 * scale}));
}

INSTANTIATE_TEST_SUITE_P(Scales, GifEncoderScale, ::testing::Values(1, 2));

TEST(GifEncoder, UnchangedPixelsAreTransparentWhereThatIsSmaller) {
  // A diagonal over a busy background: its rectangle is mostly unchanged
  // pixels, which cost less as one transparent index.
  std::vector<Screen> screens(3);
  screens[0].image = busyScreen();
  screens[1] = screens[0];
  for (int i = 0; i < 200; ++i) screens[1].image[pixelOffset(100 + i, 50 + i)] = 15;
  // A filled block: every pixel in its rectangle changes.
  screens[2] = screens[1];
  fillRectangle(screens[2].image, 10, 10, 60, 40, 14);

  const std::vector<SeenFrame> frames = encodeAndCompose(screens, 5);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1].width, 200);
  EXPECT_NE(frames[1].transparent, -1);
  EXPECT_NE(frames[1].transparent, 15) << "the index of the changed pixels stays opaque";
  EXPECT_EQ(frames[2].transparent, -1);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_TRUE(showsScreen(frames[i].picture, screens[i].image, screens[i].palette)) << i;
  }
}

// Times beyond the 655.35 s a frame can hold go on in frames of one
// transparent pixel, none of them a single hundredth.
TEST(GifEncoder, LongTimesGoOnInFramesThatChangeNothing) {
  struct Case {
    int hundredths;
    std::vector<int> parts;
  };
  const Case cases[] = {
      {65535, {65535}},
      {65536, {65534, 2}},
      {140000, {65535, 65535, 8930}},
      {131071, {65535, 65534, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hundredths);
    std::vector<Screen> screens(1);
    fillRectangle(screens[0].image, 5, 5, 9, 9, 4);
    const std::vector<SeenFrame> frames = encodeAndCompose(screens, c.hundredths);
    ASSERT_EQ(frames.size(), c.parts.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i].hundredths, c.parts[i]);
      EXPECT_TRUE(showsScreen(frames[i].picture, screens[0].image, screens[0].palette));
      if (i > 0) {
        EXPECT_EQ(frames[i].width * frames[i].height, 1);
      }
    }
  }
}

TEST(GifEncoder, PlaysOnceWithoutTheLoopExtension) {
  std::vector<Screen> screens(2);
  screens[1].image[0] = 9;
  EXPECT_EQ(encodeAndCompose(screens, 3, {1, false}).size(), 2u);
}

}  // namespace
}  // namespace schemes
