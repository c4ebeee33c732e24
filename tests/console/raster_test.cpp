// Which pixels lines, circles and the viewport fill set.
#include "console/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/test_support/float_specials.h"

namespace schemes {
namespace {

using Pixel = std::pair<int, int>;  // (x, y) on the screen
using PixelSet = std::set<Pixel>;

// The default Viewport has to span the whole screen with its origin at (0, 0). Cases that use it
// can then give drawing coordinates and expected pixels as the same numbers.
constexpr Viewport kFullScreen{};

// Every pixel that is not 0.
PixelSet setPixels(const ScreenImage& image) {
  // Colour 0 can't be told from the background here, so tests that collect pixels this way draw in
  // 15 on a blank image.
  PixelSet pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (image[pixelOffset(x, y)] != 0) pixels.insert({x, y});
    }
  }
  return pixels;
}

// Both ends are included: row(0, 0, 7) is eight pixels. The bounds must be in ascending order,
// whichever way the line under test runs, since fromX > toX gives an empty set.
PixelSet row(int y, int fromX, int toX) {
  PixelSet pixels;
  for (int x = fromX; x <= toX; ++x) pixels.insert({x, y});
  return pixels;
}

PixelSet column(int x, int fromY, int toY) {
  PixelSet pixels;
  for (int y = fromY; y <= toY; ++y) pixels.insert({x, y});
  return pixels;
}

// The first set is taken by value, so the insertion changes a copy and calls can be nested to
// build an expectation from several runs.
PixelSet unite(PixelSet a, const PixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// A picture of odd width and height, '#' for a set pixel, whose middle
// character lies on (centreX, centreY).
PixelSet picture(int centreX, int centreY, std::initializer_list<std::string_view> rows) {
  const int height = static_cast<int>(rows.size());
  PixelSet pixels;
  int rowIndex = 0;
  for (std::string_view text : rows) {
    const int width = static_cast<int>(text.size());
    for (int column = 0; column < width; ++column) {
      if (text[static_cast<std::size_t>(column)] == '#') {
        // Integer halves put the middle character on the centre. With seven columns, width / 2 is
        // 3, so column 0 lands on centreX - 3 and column 6 on centreX + 3. An even size would have
        // no middle and shift the picture.
        pixels.insert({centreX - width / 2 + column, centreY - height / 2 + rowIndex});
      }
    }
    ++rowIndex;
  }
  return pixels;
}

// Cuts an expected shape the way the rasteriser should clip it: the bounds are inclusive on all
// four sides, and the pixels stay in screen coordinates rather than moving to the viewport's
// origin.
PixelSet within(const PixelSet& pixels, const Viewport& viewport) {
  PixelSet kept;
  for (const auto& [x, y] : pixels) {
    if (viewport.x1 <= x && x <= viewport.x2 && viewport.y1 <= y && y <= viewport.y2) {
      kept.insert({x, y});
    }
  }
  return kept;
}

// make_unique value-initialises the image, so a test starts with all pixels 0, which setPixels
// takes as not drawn. The heap keeps an image of one element per screen pixel off the test's
// stack.
std::unique_ptr<ScreenImage> blankImage() {
  return std::make_unique<ScreenImage>();
}

// ---- Lines -----------------------------------------------------------------

struct LineCase {
  // Becomes the last part of the test's name, so it must be unique within the table and hold only
  // characters that GoogleTest accepts in a name.
  std::string name;
  Viewport viewport;
  // The integer literals in the table compile inside braces because they are constants that a
  // float can represent; a value computed at run time would need a cast.
  float x1, y1, x2, y2;
  // Bit 15 belongs to the first pixel drawn, the lower bits follow, and the pattern repeats after
  // 16 pixels. With 0x8888 on a line from y = 18 upwards, pixels 0, 4, 8, 12 and 16 are set, which
  // are rows 18, 14, 10, 6 and 2.
  std::uint16_t style;
  PixelSet expected;  // screen coordinates
};

class LinePixels : public testing::TestWithParam<LineCase> {};

TEST_P(LinePixels, SetsExactlyThesePixels) {
  const LineCase& c = GetParam();
  auto image = blankImage();
  rasterLine(*image, c.viewport, c.x1, c.y1, c.x2, c.y2, 15, c.style);
  // Comparing whole sets catches stray pixels as well as missing ones, so an empty expectation
  // asserts that nothing was drawn anywhere on the screen.
  EXPECT_EQ(setPixels(*image), c.expected);
}

// Viewport (10, 20)-(100, 80); coordinates in the cases are relative to its
// top-left corner.
constexpr Viewport kBox{10, 20, 100, 80};

// clang-format off
const LineCase kLineCases[] = {
    {"DottedUpwardsUsesEveryFourthPixel", kFullScreen, 40, 18, 40, 0, 0x8888,
     {{40, 18}, {40, 14}, {40, 10}, {40, 6}, {40, 2}}},
    {"DashesOf32PixelsSetPixels1To8And17To24", kFullScreen, 0, 0, 31, 0, 0xFF00,
     unite(row(0, 0, 7), row(0, 16, 23))},
    {"DashesFollowTheDrawingOrder", kFullScreen, 31, 0, 0, 0, 0xFF00,
     unite(row(0, 24, 31), row(0, 8, 15))},
    {"XMajorRoundsTheAccumulatorHalfAwayFromZero", kFullScreen, 5, 5, 10, 1, kSolidStyle,
     {{5, 5}, {6, 4}, {7, 3}, {8, 3}, {9, 2}, {10, 1}}},
    {"XMajorHalfRowGoesToTheLargerY", kFullScreen, 0, 0, 4, 2, kSolidStyle,
     {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
    {"YMajorHalfColumnGoesToTheLargerX", kFullScreen, 0, 0, 2, 4, kSolidStyle,
     {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
    // The increment 1/6 in single precision sums to 1.49999988 at x = 9, so
    // that pixel stays on row 1 although 9 * 2/12 is exactly 1.5.
    {"SinglePrecisionIncrementAndAccumulator", kFullScreen, 0, 0, 12, 2, kSolidStyle,
     unite(unite(row(0, 0, 2), row(1, 3, 9)), row(2, 10, 12))},
    // 1/14 summed in single precision reaches exactly 0.5 at x = 7; a double
    // accumulator would stop just short of it.
    {"AccumulatorIsNotDouble", kFullScreen, 0, 0, 14, 1, kSolidStyle,
     unite(row(0, 0, 6), row(1, 7, 14))},
    {"DiagonalHasDxPlusOnePixels", kFullScreen, 3, 3, 10, 10, kSolidStyle,
     {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
    {"SinglePoint", kFullScreen, 3, 4, 3, 4, kSolidStyle, {{3, 4}}},
    {"SinglePointUsesStyleBit15", kFullScreen, 3, 4, 3, 4, 0x7FFF, {}},
    {"EndsRoundHalvesToEven", kFullScreen, 20.5f, 0.5f, 26.5f, 0.5f, kSolidStyle,
     row(0, 20, 26)},
    {"OddHalvesRoundUp", kFullScreen, 21.5f, 1.5f, 21.5f, 1.5f, kSolidStyle, {{22, 2}}},
    {"ViewportOriginIsAdded", Viewport{100, 50, 200, 150}, 0, 0, 10, 0, kSolidStyle,
     row(50, 100, 110)},
    // Corner to corner of the viewport (10, 20)-(100, 65), both ends on its
    // bounds; an increment of 0.5 rounds every odd column down a row.
    {"EndsOnTheViewportBoundsStay", Viewport{10, 20, 100, 65}, 0, 0, 90, 45, kSolidStyle,
     [] {
       PixelSet pixels;
       // (i + 1) / 2 in integers is i * 0.5 with halves going to the larger row: i = 3 gives 1.5
       // and so 2, i = 4 gives 2. The last step, i = 90, gives 45, which is the bottom bound at y
       // = 65.
       for (int i = 0; i <= 90; ++i) pixels.insert({10 + i, 20 + (i + 1) / 2});
       return pixels;
     }()},
    {"ClipsStartAtLeftEdge", kBox, -5, 5, 5, 5, kSolidStyle, row(25, 10, 15)},
    {"ClipsStartAtRightEdge", kBox, 95, 5, 85, 5, kSolidStyle, row(25, 95, 100)},
    {"ClipsStartAtTopEdge", kBox, 5, -5, 5, 5, kSolidStyle, column(15, 20, 25)},
    {"ClipsStartAtBottomEdge", kBox, 5, 65, 5, 55, kSolidStyle, column(15, 75, 80)},
    {"ClipsEndAtLeftEdge", kBox, 5, 5, -5, 5, kSolidStyle, row(25, 10, 15)},
    {"ClipsEndAtRightEdge", kBox, 85, 5, 95, 5, kSolidStyle, row(25, 95, 100)},
    {"ClipsEndAtTopEdge", kBox, 5, 5, 5, -5, kSolidStyle, column(15, 20, 25)},
    {"ClipsEndAtBottomEdge", kBox, 5, 55, 5, 65, kSolidStyle, column(15, 75, 80)},
    {"ClipsBothEnds", kBox, -10, 30, 100, 30, kSolidStyle, row(50, 10, 100)},
    {"RejectsBothLeft", kBox, -20, 5, -1, 40, kSolidStyle, {}},
    {"RejectsBothRight", kBox, 91, 5, 300, 40, kSolidStyle, {}},
    {"RejectsBothAbove", kBox, 5, -1, 60, -40, kSolidStyle, {}},
    {"RejectsBothBelow", kBox, 5, 61, 60, 400, kSolidStyle, {}},
    {"RejectsTheSamePointOutside", kBox, -3, -3, -3, -3, kSolidStyle, {}},
    {"MissesTheCorner", kBox, -20, 10, 10, -20, kSolidStyle, {}},
    // Entering at x = 0 the line is at y = 2.5, which is stored as 2.
    {"ClipPointRoundsHalvesToEven", kFullScreen, -5, 0, 5, 5, kSolidStyle,
     {{0, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 4}, {5, 5}}},
    {"HugeStartIsClipped", kFullScreen, -1e30f, 10, 100, 10, kSolidStyle, row(10, 0, 100)},
    {"HugeStartOnADiagonalIsClipped", kFullScreen, -1e30f, -1e30f, 100, 100, kSolidStyle,
     [] {
       PixelSet pixels;
       // The entry point has to come out as exactly (0, 0) despite the huge start. Any error in
       // the clipped row would move the line off the diagonal.
       for (int i = 0; i <= 100; ++i) pixels.insert({i, i});
       return pixels;
     }()},
    {"HugeEndsAcrossTheScreen", kFullScreen, 3e38f, 10, -3e38f, 10, kSolidStyle,
     row(10, 0, 639)},
    {"HugeEndsOnOneSide", kFullScreen, 1e38f, 1e38f, 1e38f, -1e38f, kSolidStyle, {}},
    // Infinite ends leave the clip arithmetic without a finite point.
    {"InfiniteStart", kFullScreen, -kInf, 10, 100, 10, kSolidStyle, {}},
    {"InfiniteEnd", kFullScreen, 100, 10, kInf, 10, kSolidStyle, {}},
    {"InfiniteBothWays", kFullScreen, -kInf, -kInf, kInf, kInf, kSolidStyle, {}},
    {"InfiniteYEnd", kFullScreen, 10, 10, 10, -kInf, kSolidStyle, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Raster, LinePixels, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& testInfo) {
                           return testInfo.param.name;
                         });

TEST(RasterLine, ClipPointIsStoredInSinglePrecision) {
  // Entering at x = 0 the line is at y = 2.5000001 in double precision,
  // which is 2.5 in single precision and so rounds to 2, not 3.
  auto image = blankImage();
  // The slope is 6250004 / 5000003, about 1.25000005, so two columns in from the start y is about
  // 2.5000001. Floats near 2.5 are some 2.4e-7 apart, so that excess is lost when the point is
  // stored. The end coordinates are below 2^24 and hence exact as floats.
  rasterLine(*image, kFullScreen, -2, 0, 5000001, 6250004, 15, kSolidStyle);
  EXPECT_NE((*image)[pixelOffset(0, 2)], 0);
  EXPECT_EQ((*image)[pixelOffset(0, 3)], 0);
}

TEST(RasterLine, SlantedLineClippedAtBothEndsIsTheSegmentBetweenItsClipPoints) {
  // Screen (5, 10)-(70, 110) in the viewport (10, 20)-(100, 80): it misses
  // the left edge (y 17.7 there), enters at the top at x 11.5, stored as 12,
  // and leaves at the bottom at x 50.67, stored as 51.
  auto clipped = blankImage();
  // The order of the two clips shows in the result. The bottom clip starts from the stored point
  // (12, 20), giving 12 + 60 * 58 / 90 = 50.67 and so 51. Taken from the original line, it would
  // be 50.5, which rounds to the even 50.
  rasterLine(*clipped, kBox, -5, -10, 60, 90, 15, kSolidStyle);
  auto between = blankImage();
  rasterLine(*between, kFullScreen, 12, 20, 51, 80, 15, kSolidStyle);
  const PixelSet pixels = setPixels(*clipped);
  // The segment is steeper than it is wide, so it has one pixel in each row from 20 to 80, which
  // makes 61.
  EXPECT_EQ(pixels.size(), 61u);
  EXPECT_TRUE(pixels.count({12, 20}));
  EXPECT_TRUE(pixels.count({51, 80}));
  EXPECT_EQ(pixels, setPixels(*between));
}

TEST(RasterLine, CoordinatesThatAreNotNumbersDrawNothing) {
  for (int which = 0; which < 4; ++which) {
    float coordinates[4] = {10, 10, 20, 20};
    // One coordinate at a time is replaced, so a check that looks at only some of the four fails
    // for the others. The remaining values describe a line that would be visible.
    coordinates[which] = kNaN;
    auto image = blankImage();
    rasterLine(*image, kFullScreen, coordinates[0], coordinates[1], coordinates[2], coordinates[3],
               15, kSolidStyle);
    EXPECT_TRUE(setPixels(*image).empty()) << "NaN as coordinate " << which;
  }
}

TEST(RasterLine, WritesTheColourMaskedWith15) {
  auto image = blankImage();
  // Only the low four bits count: 0x1F leaves 15 and 0x2C leaves 12.
  rasterLine(*image, kFullScreen, 0, 0, 3, 0, 0x1F, kSolidStyle);
  rasterLine(*image, kFullScreen, 0, 1, 3, 1, 0x2C, kSolidStyle);
  for (int x = 0; x <= 3; ++x) {
    EXPECT_EQ((*image)[pixelOffset(x, 0)], 15);
    EXPECT_EQ((*image)[pixelOffset(x, 1)], 12);
  }
  // On a background of 7 a line in colour 0 becomes visible: 0x10 is masked to 0, and the pixel at
  // x = 4, just past the end, must still be 7.
  image->fill(7);
  rasterLine(*image, kFullScreen, 0, 0, 3, 0, 0x10, kSolidStyle);
  EXPECT_EQ((*image)[pixelOffset(2, 0)], 0);
  EXPECT_EQ((*image)[pixelOffset(4, 0)], 7);
}

// A clipped dashed line keeps its dashes where the whole line has them.
struct PhaseCase {
  std::string name;
  Viewport viewport;
  float x1, y1, x2, y2;  // viewport coordinates
  std::uint16_t style;
};

class ClippedPattern : public testing::TestWithParam<PhaseCase> {};

// The expectation comes from the rasteriser itself: the same line is drawn unclipped on the full
// screen and then cut to the viewport. This shows that clipping agrees with plain drawing, while
// LinePixels pins down the plain drawing.
TEST_P(ClippedPattern, MatchesTheWholeLineInsideTheViewport) {
  const PhaseCase& c = GetParam();
  auto clipped = blankImage();
  rasterLine(*clipped, c.viewport, c.x1, c.y1, c.x2, c.y2, 15, c.style);
  auto whole = blankImage();
  // The full screen adds no offset, so the viewport's origin is added here to bring both lines to
  // the same screen position.
  const auto ox = static_cast<float>(c.viewport.x1);
  const auto oy = static_cast<float>(c.viewport.y1);
  rasterLine(*whole, kFullScreen, c.x1 + ox, c.y1 + oy, c.x2 + ox, c.y2 + oy, 15, c.style);
  const PixelSet expected = within(setPixels(*whole), c.viewport);
  // Without this, a case whose line misses the viewport would pass by comparing two empty sets.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(setPixels(*clipped), expected);
}

// Cases for this box need their whole line on the screen, or the reference would be clipped too: x
// = -37 becomes 63. They are horizontal, vertical or at 45 degrees, so clip points are whole
// numbers and rounding can't bend the path. In FromTheLeft 37 pixels are cut off, so the first
// visible one must use style bit 10, as 37 % 16 is 5.
constexpr Viewport kPatternBox{100, 50, 300, 200};

// clang-format off
const PhaseCase kPhaseCases[] = {
    {"FromTheLeft", kPatternBox, -37, 10, 150, 10, 0xFF99},
    {"FromTheRightRunningLeft", kPatternBox, 250, 20, 120, 20, 0xF0F0},
    {"FromAbove", kPatternBox, 30, -21, 30, 140, 0xFF99},
    {"FromBelowRunningUp", kPatternBox, 40, 191, 40, 5, 0x8888},
    {"DiagonalFromTheTopLeft", kPatternBox, -43, -43, 90, 90, 0xFF00},
    {"DiagonalCutAtTheTopEdge", kPatternBox, -20, -43, 90, 67, 0xFF99},
    {"BothEndsOutside", kPatternBox, -70, 60, 290, 60, 0xFF99},
    {"EndOutsideOnly", kPatternBox, 150, 70, 250, 70, 0xF731},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Raster, ClippedPattern, testing::ValuesIn(kPhaseCases),
                         [](const testing::TestParamInfo<PhaseCase>& testInfo) {
                           return testInfo.param.name;
                         });

// ---- Circles ---------------------------------------------------------------

const std::initializer_list<std::string_view> kRadius1 = {
    ".#.",
    "#.#",
    ".#.",
};
// Circles are flattened in pixels, as rows count for more than columns: the vertical factor is
// about 0.729, so radius 3 reaches 3 columns but only 2 rows (2.19). These pictures must stay
// above kCircleCases, which reads them during static initialisation in order of definition.
const std::initializer_list<std::string_view> kRadius3 = {
    "..###..", ".#...#.", "#.....#", ".#...#.", "..###..",
};
// Radius 5 reaches 5 * 0.729 = 3.65, rounded to 4 rows, hence 9 rows by 11 columns.
const std::initializer_list<std::string_view> kRadius5 = {
    "....###....", "..##...##..", ".#.......#.", "#.........#", "#.........#",
    "#.........#", ".#.......#.", "..##...##..", "....###....",
};

struct CircleCase {
  std::string name;
  Viewport viewport;
  // The centre is relative to the viewport's corner and the radius is measured in columns. Its
  // sign doesn't matter, so -3 expects the picture of 3, while a value that isn't finite expects
  // no pixels.
  double x, y, radius;
  PixelSet expected;  // screen coordinates
};

class CirclePixels : public testing::TestWithParam<CircleCase> {};

TEST_P(CirclePixels, SetsExactlyThesePixels) {
  const CircleCase& c = GetParam();
  auto image = blankImage();
  rasterCircle(*image, c.viewport, c.x, c.y, c.radius, 15);
  EXPECT_EQ(setPixels(*image), c.expected);
}

// Circles take doubles, so their special values are defined as doubles here, apart from the kInf
// and kNaN used for line coordinates.
constexpr double kInfD = std::numeric_limits<double>::infinity();
constexpr double kNaND = std::numeric_limits<double>::quiet_NaN();

// clang-format off
const CircleCase kCircleCases[] = {
    {"Radius1", kFullScreen, 27, 13, 1, picture(27, 13, kRadius1)},
    {"Radius3", kFullScreen, 27, 13, 3, picture(27, 13, kRadius3)},
    {"Radius5", kFullScreen, 27, 13, 5, picture(27, 13, kRadius5)},
    {"NegativeRadius", kFullScreen, 27, 13, -3, picture(27, 13, kRadius3)},
    {"Radius0IsTheCentre", kFullScreen, 27, 13, 0, {{27, 13}}},
    {"TinyRadiusIsTheCentre", kFullScreen, 27, 13, 0.2, {{27, 13}}},
    {"CentreHalfRoundsAwayFromZero", kFullScreen, 26.5, 12.5, 3, picture(27, 13, kRadius3)},
    {"NegativeCentreHalfRoundsAwayFromZero", kFullScreen, -2.5, 13, 5,
     within(picture(-3, 13, kRadius5), kFullScreen)},
    {"MinusHalfRoundsToMinusOne", kFullScreen, -0.5, 13, 1, {{0, 13}}},
    // The origin is added before rounding: -2.5 + 10 is 7.5, which gives 8.
    {"OriginIsAddedBeforeRounding", Viewport{10, 10, 100, 100}, -2.5, 20, 5,
     within(picture(8, 30, kRadius5), Viewport{10, 10, 100, 100})},
    {"ClippedToTheViewport", Viewport{20, 10, 100, 100}, 1, 1, 5,
     within(picture(21, 11, kRadius5), Viewport{20, 10, 100, 100})},
    {"ClippedAtTheScreenCorner", kFullScreen, 638, 348, 3,
     within(picture(638, 348, kRadius3), kFullScreen)},
    {"WhollyOutside", Viewport{20, 10, 100, 100}, -10, 40, 3, {}},
    // The whole screen lies inside this ring.
    {"ScreenInsideAHugeRing", kFullScreen, 320, 175, 1e7, {}},
    {"CentreNotANumber", kFullScreen, kNaND, 13, 3, {}},
    {"CentreInfinite", kFullScreen, 27, -kInfD, 3, {}},
    {"CentreFarAway", kFullScreen, 1e300, 13, 3, {}},
    {"CentreFarAwayNegative", kFullScreen, 27, -1e300, 3, {}},
    {"RadiusNotANumber", kFullScreen, 27, 13, kNaND, {}},
    {"RadiusInfinite", kFullScreen, 27, 13, kInfD, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Raster, CirclePixels, testing::ValuesIn(kCircleCases),
                         [](const testing::TestParamInfo<CircleCase>& testInfo) {
                           return testInfo.param.name;
                         });

TEST(RasterCircle, WritesTheColourMaskedWith15) {
  auto image = blankImage();
  rasterCircle(*image, kFullScreen, 27, 13, 1, 0x1C);
  // 0x1C is masked to 12. Only the ring's own pixels are looked at, since CirclePixels already
  // checks that nothing else is set.
  for (const auto& [x, y] : picture(27, 13, kRadius1)) EXPECT_EQ((*image)[pixelOffset(x, y)], 12);
}

TEST(RasterCircle, LargeRadiusRunsRightAcrossTheScreen) {
  // A radius of 1000 centred left of the screen: its right part crosses the
  // screen as a steep arc through (320, 175), and everything drawn lies on
  // the ring.
  auto image = blankImage();
  // The rightmost point is -680 + 1000 = 320 on the centre's row. At the top row the arc is still
  // at about x = 291, so it crosses the full height of the screen.
  rasterCircle(*image, kFullScreen, -680, 175, 1000, 15);
  const PixelSet pixels = setPixels(*image);
  EXPECT_TRUE(pixels.count({320, 175}));
  // A steep arc sets about one pixel in each of the 350 rows. The lower bound leaves some slack
  // but still fails if a large part of the arc is missing.
  EXPECT_GT(pixels.size(), 300u);
  for (const auto& [x, y] : pixels) {
    const double dx = x + 680.0;
    // Dividing by the vertical factor turns rows back into radius units: row 0 is 175 rows, or 240
    // units, from the centre. Half a row of rounding is about 0.7 units, which the tolerance of 2
    // covers.
    const double dy = (y - 175.0) / 0.7291666666666666;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1000.0, 2.0) << x << "," << y;
  }
}

// ---- Viewport fill ---------------------------------------------------------

TEST(FillViewport, FillsTheInclusiveRectangleOnly) {
  auto image = blankImage();
  // The non-zero background shows both a pixel wrongly filled and one wrongly cleared outside the
  // box.
  image->fill(7);
  const Viewport box{3, 4, 5, 6};
  fillViewport(*image, box, 0x1A);  // masked to 10
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inBox = 3 <= x && x <= 5 && 4 <= y && y <= 6;
      // ASSERT rather than EXPECT ends the test at the first wrong pixel, so a bad fill doesn't
      // report a failure for each pixel of the screen.
      ASSERT_EQ((*image)[pixelOffset(x, y)], inBox ? 10 : 7) << x << "," << y;
    }
  }
}

TEST(FillViewport, FillsTheWholeScreenAndSinglePixels) {
  auto image = blankImage();
  fillViewport(*image, kFullScreen, 2);
  for (std::uint8_t pixel : *image) ASSERT_EQ(pixel, 2);
  // Equal corners are a viewport of one pixel, not an empty one. Using the last pixel of the
  // screen also checks the upper bounds, and the neighbours to the left and above must keep colour
  // 2.
  fillViewport(*image, Viewport{639, 349, 639, 349}, 0);
  EXPECT_EQ((*image)[pixelOffset(639, 349)], 0);
  EXPECT_EQ((*image)[pixelOffset(638, 349)], 2);
  EXPECT_EQ((*image)[pixelOffset(639, 348)], 2);
}

}  // namespace
}  // namespace schemes
