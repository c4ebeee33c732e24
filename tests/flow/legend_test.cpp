// The three white pictograms at the top left: where they lie and a few of
// their pixels, as they stand at the end of a whole run.
#include "flow/legend.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "console/headless/headless_host.h"
#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "tests/diagram/diagram_test_support.h"

namespace schemes {
namespace {

constexpr int kWhite = 15;

using diagram_testing::pixelOf;

// The legend alone, drawn on a cleared screen in the colour the header leaves.
ScreenImage legendAlone() {
  HeadlessHost host("");
  Console console(host);
  console.setScreenMode(9);
  console.setColour(15, 8);
  Run run(console);
  drawLegend(run);
  return console.screenImage();
}

ScreenImage afterWholeRun() {
  HeadlessRun run(valueKeys({"24", "2", "5"}));
  run.run();
  return run.console().screenImage();
}

TEST(Legend, LiesWhiteWithinItsBoxAndNothingElseTouchesTheBox) {
  const ScreenImage alone = legendAlone();
  int drawn = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (pixelOf(alone, x, y) == 0) continue;
      ++drawn;
      EXPECT_EQ(pixelOf(alone, x, y), kWhite);
      EXPECT_TRUE(x >= 5 && x <= 50 && y >= 0 && y <= 19) << x << ", " << y;
    }
  }
  EXPECT_GT(drawn, 100);
  // At the end of a run the cells around it (text rows 1 and 2, columns 1
  // to 7) hold the legend and nothing else.
  const ScreenImage final = afterWholeRun();
  for (int y = 0; y < 2 * kCellHeight; ++y) {
    for (int x = 0; x < 7 * kCellWidth; ++x) {
      ASSERT_EQ(pixelOf(final, x, y), pixelOf(alone, x, y)) << x << ", " << y;
    }
  }
}

// The y of the pixels set in column x between y 0 and 19.
std::set<int> setRows(const ScreenImage& image, int x) {
  std::set<int> ys;
  for (int y = 0; y <= 19; ++y) {
    if (pixelOf(image, x, y) != 0) ys.insert(y);
  }
  return ys;
}

TEST(Legend, DottedPitchLinesAndTheCoilSideOverOne) {
  const ScreenImage final = afterWholeRun();
  // One pixel in four from y 18 upwards.
  EXPECT_EQ(setRows(final, 50), (std::set<int>{2, 6, 10, 14, 18}));
  // At x 40 the coil side covers y 5 to 15 and its roof starts at (40, 5).
  EXPECT_EQ(setRows(final, 40), (std::set<int>{2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18}));
  EXPECT_EQ(pixelOf(final, 40, 10), kWhite);
  EXPECT_EQ(pixelOf(final, 50, 18), kWhite);
}

TEST(Legend, ConductorInTheSlotIsARadiusThreeCircle) {
  const ScreenImage final = afterWholeRun();
  // 7 pixels wide, 5 high, around (27, 13); the slot walls at x 23 and 31.
  const std::set<std::pair<int, int>> ring{{-3, 0},  {3, 0},  {-2, -1}, {2, -1}, {-2, 1}, {2, 1},
                                           {-1, -2}, {1, -2}, {-1, 2},  {1, 2},  {0, -2}, {0, 2}};
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      const int expected = ring.count({dx, dy}) ? kWhite : 0;
      EXPECT_EQ(pixelOf(final, 27 + dx, 13 + dy), expected) << dx << ", " << dy;
    }
  }
  std::set<int> wall;
  for (int y = 3; y <= 17; ++y) wall.insert(y);
  EXPECT_EQ(setRows(final, 23), wall);
  EXPECT_EQ(setRows(final, 31), wall);
  EXPECT_EQ(setRows(final, 27), (std::set<int>{11, 15, 17}));  // the circle and the floor
}

}  // namespace
}  // namespace schemes
