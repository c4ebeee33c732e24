// The GIF writer refuses what it cannot write: a picture size a GIF cannot
// hold fails at the start, and nothing is put after a failed start.
#include "console/headless/gif_writer.h"

#include <gtest/gtest.h>

#include "tests/test_support/gif_reading.h"

namespace schemes {
namespace {

TEST(GifWriter, AFailedStartWritesNoFrame) {
  const struct {
    int width, height;
  } sizes[] = {{0, 350}, {640, 0}, {-640, 350}, {kLargestGifSide + 1, 350}, {640, 70000}};
  for (const auto& size : sizes) {
    GifWriter writer;
    writer.start(size.width, size.height, kMode9Palette, true);
    EXPECT_TRUE(writer.failed()) << size.width << " x " << size.height;
    // Neither frame may reach giflib: there is no file to write into.
    writer.put(unchangedBlock(), 5, nullptr);
    writer.put(unchangedBlock(), 5, &kMode9Palette);
    const EncodedGif gif = writer.finish();
    EXPECT_TRUE(gif.bytes.empty());
    EXPECT_EQ(gif.error, "GIF encoding failed: a picture of " + std::to_string(size.width) + " x " +
                             std::to_string(size.height) + " pixels");
  }
}

TEST(GifWriter, TheLargestSideAGifHoldsIsWritten) {
  GifWriter writer;
  writer.start(kLargestGifSide, 1, kMode9Palette, false);
  ASSERT_FALSE(writer.failed());
  writer.put(unchangedBlock(), 5, nullptr);
  const EncodedGif gif = writer.finish();
  ASSERT_EQ(gif.error, "");
  const GifSummary summary = composeGif(gif.bytes, [](const ComposedGifFrame&) {});
  EXPECT_EQ(summary.error, "");
  EXPECT_EQ(summary.width, kLargestGifSide);
  EXPECT_EQ(summary.height, 1);
}

}  // namespace
}  // namespace schemes
