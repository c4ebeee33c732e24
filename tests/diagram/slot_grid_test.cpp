// The slot numbers on rows 12 and 13, the dotted slot lines and the
// patterned pole-pair lines.
#include "diagram/slot_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/diagram/diagram_test_support.h"
#include "tests/test_support/typed_winding.h"
#include "tests/test_support/screen_text.h"

namespace schemes {
namespace {

using diagram_testing::pixelOf;
using diagram_testing::styleSets;

constexpr int kOddRow = 12;
constexpr int kEvenRow = 13;
// Whole rows are compared against this, so a stray character anywhere in the row fails a test,
// blanks included.
const std::string kBlankRow(kTextColumns, ' ');

// " k " written at each slot's column, in slot order.
std::string rowWith(int firstSlot, int lastSlot, int firstColumn, int spacing) {
  std::string row = kBlankRow;
  // Steps by two, so the parity of firstSlot picks the odd or the even row.
  for (int k = firstSlot; k <= lastSlot; k += 2) {
    const std::string text = " " + std::to_string(k) + " ";
    // firstColumn counts from 1 and is the column of the leading blank, hence the - 1 for the
    // string index. For 24 slots (5, 3), slot 3 starts at index 5 + 2 * 3 - 1 = 10 and its digit
    // stands at 11. Exactly text.size() characters are replaced, so the row keeps its length.
    row.replace(static_cast<std::size_t>(firstColumn + (k - 1) * spacing - 1), text.size(), text);
  }
  return row;
}

// spacing is in columns from one slot to the next, so neighbours in the same row stand twice that
// apart. For 36 slots that is 4 columns, just the width of " 35 ".
struct EvenlySpacedNumbers {
  const char* slots;
  const char* polePairs;
  int lastSlot;
  int firstColumn;
  int spacing;
};

TEST(SlotNumbers, OddSlotsGoOnRow12AndEvenOnes13AboutOverTheirLines) {
  for (const auto& c :
       {EvenlySpacedNumbers{"24", "2", 24, 5, 3}, EvenlySpacedNumbers{"36", "2", 36, 4, 2},
        EvenlySpacedNumbers{"12", "1", 12, 8, 6}}) {
    SCOPED_TRACE(c.slots);
    BuiltWinding w(c.slots, c.polePairs, "5");
    printSlotNumbers(w.run, 176);
    EXPECT_EQ(screenRowText(w.console, kOddRow),
              rowWith(1, c.lastSlot - 1, c.firstColumn, c.spacing));
    EXPECT_EQ(screenRowText(w.console, kEvenRow), rowWith(2, c.lastSlot, c.firstColumn, c.spacing));
    // In the colour left by the parameter display.
    EXPECT_EQ(screenCellInk(w.console.screenImage(), kOddRow, c.firstColumn + 1), 11);
  }
}

// Numbers in one row start 3 columns apart, but " 11 " is 4 wide: the leading blank of the next
// number falls on its trailing blank, so no digit is lost.
TEST(SlotNumbers, FortyEightSlotsAreOneAndAHalfColumnsApartWithoutOverlap) {
  BuiltWinding w("48", "4", "5");
  printSlotNumbers(w.run, 176);
  const std::string odd = screenRowText(w.console, kOddRow);
  const std::string even = screenRowText(w.console, kEvenRow);
  EXPECT_EQ(odd.substr(2, 3), " 1 ");
  EXPECT_EQ(even.substr(4, 3), " 2 ");
  EXPECT_EQ(odd.substr(5, 3), " 3 ");
  EXPECT_EQ(even.substr(7, 3), " 4 ");
  EXPECT_EQ(odd.substr(8, 3), " 5 ");
  std::string odds, evens;
  for (int k = 1; k <= 47; k += 2) odds += std::to_string(k) + " ";
  for (int k = 2; k <= 48; k += 2) evens += std::to_string(k) + " ";
  // Joins the numbers of a row with single blanks, whatever the gaps. If a word reaches the end of
  // the row, end is npos: substr then stops at the row's end and the next search gives npos, which
  // ends the loop.
  auto words = [](const std::string& row) {
    std::string text;
    std::size_t i = row.find_first_not_of(' ');
    while (i != std::string::npos) {
      const std::size_t end = row.find(' ', i);
      text += row.substr(i, end - i) + " ";
      i = row.find_first_not_of(' ', end);
    }
    return text;
  };
  EXPECT_EQ(words(odd), odds);
  EXPECT_EQ(words(even), evens);
}

// Numbers in one row are mostly 3 columns apart here, but rounding sometimes leaves 2. The later
// number's leading blank then wipes out the last digit of the earlier one, so 25 shows as 2.
TEST(SlotNumbers, FortyNineSlotsPrintSomeNumbersIntoTheirNeighbours) {
  BuiltWinding w("49", "1", "5");
  printSlotNumbers(w.run, 176);
  const std::string odd = screenRowText(w.console, kOddRow);
  const std::string even = screenRowText(w.console, kEvenRow);
  EXPECT_EQ(odd.substr(38, 6), " 2 27 ");   // 27 at column 41 over 25 at 39
  EXPECT_EQ(even.substr(19, 6), " 1 14 ");  // 14 at 22 over 12 at 20
  EXPECT_EQ(even.substr(57, 6), " 3 40 ");  // 40 at 60 over 38 at 58
  EXPECT_EQ(odd.substr(73, 4), " 49 ");
}

TEST(SlotNumbers, FiftySlotsOrMorePrintNothingAtEitherTime) {
  for (const char* slots : {"50", "96"}) {
    BuiltWinding w(slots, "2", "5");
    std::vector<int> steps;
    // Set after the winding is built, so the list holds the steps of the two calls below and none
    // from the set-up.
    w.console.setStepObserver([&](int step) { steps.push_back(step); });
    printSlotNumbers(w.run, 176);
    printSlotNumbers(w.run, 408);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(screenRowText(w.console, kOddRow), kBlankRow);
    EXPECT_EQ(screenRowText(w.console, kEvenRow), kBlankRow);
  }
}

TEST(SlotNumbers, StepsCountFromTheFirstStepNumberGiven) {
  BuiltWinding w("24", "2", "5");
  std::vector<int> steps;
  w.console.setStepObserver([&](int step) { steps.push_back(step); });
  printSlotNumbers(w.run, 408);
  // 133 steps in all: one at the start, five for an odd slot, six for an even one. The assertion
  // also guards the begin() + 12 below.
  ASSERT_EQ(steps.size(), 1u + 12u * 5u + 12u * 6u);  // odd slots pass no test
  const std::vector<int> firstTwoSlots{408, 409, 410, 412, 416, 418, 409, 410, 412, 413, 414, 418};
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 12), firstTwoSlots);
  // The column of the last slot stays: 20 - 48.3333 / 2 = -4.1667 pixels
  // left, 24 half slot pitches of 24.1667 = 580 pixels on: 575.8333 / 8.1 =
  // 71.0905, rounded 71 (the number goes 3 further on).
  EXPECT_NEAR(w.run.m.slotNumberColumnRaw, 71.0905, 0.0001);
  EXPECT_FLOAT_EQ(w.run.m.slotNumberColumn, 71);
}

// Columns where colour `colour` appears at row y.
std::vector<int> columnsWith(const ScreenImage& image, int colour, int y) {
  // Filled from left to right, so the result is in ascending order; the tests rely on that for
  // whole-list comparisons, front, back and gaps.
  std::vector<int> xs;
  for (int x = 0; x < kScreenWidth; ++x) {
    if (pixelOf(image, x, y) == colour) xs.push_back(x);
  }
  return xs;
}

struct PolePairLines {
  const char* slots;
  const char* polePairs;
  std::vector<int> xs;
};

// For 24 slots the first slot line is at 44.17 and half a pitch is 12.08, giving 32; twelve slots
// on are 290 pixels, giving 322 and then 612, the line that closes the last pole pair.
TEST(SlotGrid, PolePairLinesStandHalfASlotPitchBeforeEachPolePair) {
  const std::vector<PolePairLines> cases{{"24", "2", {32, 322, 612}},
                                         {"36", "2", {28, 318, 608}},
                                         {"12", "1", {44, 624}},
                                         {"48", "4", {26, 171, 316, 461, 606}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slots);
    BuiltWinding w(c.slots, c.polePairs, "5");
    drawSlotGrid(w.run);
    const ScreenImage& image = w.console.screenImage();
    // Row 30 is where the pattern starts with a set bit, so each line shows there, and the
    // equality also rules out further lines.
    EXPECT_EQ(columnsWith(image, 2, 30), c.xs);
    // From y 30 down to 330 in the pattern 0xFF99, starting with its top bit.
    for (int x : c.xs) {
      for (int y = 30; y <= 330; ++y) {
        // In each 16 rows of the pattern, offsets 9, 10, 13 and 14 are blank: y 39, 40, 43 and 44
        // first.
        ASSERT_EQ(pixelOf(image, x, y), styleSets(0xFF99, y - 30) ? 2 : 0) << x << ", " << y;
      }
      EXPECT_EQ(pixelOf(image, x, 29), 0);
      EXPECT_EQ(pixelOf(image, x, 331), 0);
    }
  }
}

TEST(SlotGrid, EverySlotHasADottedLineAcrossTheSlotBand) {
  BuiltWinding w("24", "2", "5");
  drawSlotGrid(w.run);
  const ScreenImage& image = w.console.screenImage();
  const std::vector<int> xs = columnsWith(image, 3, 105);
  ASSERT_EQ(xs.size(), 24u);
  EXPECT_EQ(xs.front(), 44);
  EXPECT_EQ(xs.back(), 600);
  for (std::size_t i = 1; i < xs.size(); ++i) {
    // The pitch of 24.17 pixels is rounded to whole columns: 23 gaps cover 600 - 44 = 556 pixels,
    // so four of them are 25 wide.
    const int gap = xs[i] - xs[i - 1];
    EXPECT_TRUE(gap == 24 || gap == 25) << xs[i];
  }
  // One pixel in four from y 105 to 195: 105, 109, ..., 193.
  for (int x : xs) {
    // Starts and ends five rows outside the band, so a line that is too long fails as well.
    for (int y = 100; y <= 200; ++y) {
      const bool dot = y >= 105 && y <= 195 && (y - 105) % 4 == 0;
      ASSERT_EQ(pixelOf(image, x, y), dot ? 3 : 0) << x << ", " << y;
    }
  }
  // The dots of all the lines share the same rows, so a row between two dots is empty of colour 3
  // across the whole screen.
  EXPECT_EQ(columnsWith(image, 3, 107), std::vector<int>{});
}

}  // namespace
}  // namespace schemes
