// The window's proportions: corrections of a user's resize and the
// letterbox of a maximised window.
#include "console/sdl/window_shape.h"

#include <gtest/gtest.h>

#include <ostream>

namespace schemes {

void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.width << " x " << size.height; }
void PrintTo(const ImageRect& rect, std::ostream* os) {
  *os << rect.width << " x " << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

namespace {

constexpr WindowSize kScreen{640, 350};

struct ResizeCase {
  const char* what;
  WindowSize before;
  WindowSize after;
  WindowSize expected;
};

class Resize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, FollowsTheDimensionThatChangedMore) {
  const ResizeCase& c = GetParam();
  EXPECT_EQ(correctedWindowSize(c.before, c.after, kScreen), c.expected) << c.what;
}

// r = 640/350 in single precision is 1.82857144..., a little above the exact
// ratio, so a following height rounds down and a following width can land
// just above a whole number.
INSTANTIATE_TEST_SUITE_P(
    Rules, Resize,
    ::testing::Values(
        ResizeCase{"width alone: height follows, truncated (656.25)", {640, 350}, {1200, 350}, {1200, 656}},
        ResizeCase{"height alone: width follows, truncated (731.43)", {1200, 656}, {1200, 400}, {731, 400}},
        ResizeCase{"both, height changed more: width follows", {731, 400}, {700, 700}, {1280, 700}},
        ResizeCase{"both, width changed more: height follows", {640, 350}, {1000, 360}, {1000, 546}},
        ResizeCase{"both by the same amount: the height stays", {640, 350}, {700, 410}, {749, 410}},
        ResizeCase{"r held as a float: 320 / r is just below 175", {640, 350}, {320, 350}, {320, 174}},
        ResizeCase{"exactly twice the screen stays", {640, 350}, {1280, 700}, {1280, 700}},
        ResizeCase{"a tiny window keeps a pixel", {640, 350}, {1, 350}, {1, 1}}));

TEST(ResizeExceptions, TheLastProducedProportionStaysAsTheUserMadeIt) {
  // 1200 x 656 is what the console made of a 1200-wide window; the same
  // proportion at twice the size is left alone, another one is corrected.
  EXPECT_EQ(correctedWindowSize({1200, 656}, {600, 328}, {1200, 656}), (WindowSize{600, 328}));
  EXPECT_EQ(correctedWindowSize({1200, 656}, {600, 329}, {1200, 656}), (WindowSize{600, 328}));
}

TEST(ResizeExceptions, ACorrectedSizeIsNotCorrectedAgain) {
  // The echo of a correction must not start another one (no feedback loop).
  for (const WindowSize after : {WindowSize{1200, 350}, WindowSize{1000, 360}, WindowSize{700, 700},
                                 WindowSize{333, 350}, WindowSize{640, 999}}) {
    const WindowSize corrected = correctedWindowSize(kScreen, after, kScreen);
    EXPECT_EQ(correctedWindowSize(after, corrected, corrected), corrected);
  }
}

struct LetterboxCase {
  WindowSize client;
  ImageRect expected;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, IsTheLargestCentredRectangleOfTheScreensProportion) {
  EXPECT_EQ(letterboxRect(GetParam().client), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Letterbox,
    ::testing::Values(LetterboxCase{{1920, 1080}, {0, 15, 1920, 1050}},  // bars above and below
                      LetterboxCase{{1600, 700}, {160, 0, 1280, 700}},   // bars left and right
                      LetterboxCase{{640, 350}, {0, 0, 640, 350}},       // already in proportion
                      LetterboxCase{{1366, 768}, {0, 10, 1366, 747}}));

}  // namespace
}  // namespace schemes
