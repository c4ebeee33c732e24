// Whole runs: the header, the order of the steps, the finish and the two
// final waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "flow/run_sequence.h"
#include "tests/test_support/screen_text.h"

namespace schemes {
namespace {

int pixel(const Console& con, int x, int y) { return con.screenImage()[pixelOffset(x, y)]; }

// Whether any pixel of column x from row top to row bottom has colour c.
bool columnHas(const Console& con, int x, int top, int bottom, int c) {
  for (int y = top; y <= bottom; ++y) {
    if (pixel(con, x, y) == c) return true;
  }
  return false;
}

bool areaIsBlank(const Console& con, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (pixel(con, x, y) != 0) return false;
    }
  }
  return true;
}

TEST(RunSequence, HeaderStepsAndFinishOfANormalRun) {
  HeadlessRun run(valueKeys({"24", "2", "5"}));
  run.recordSteps();
  run.run();
  const Console& con = run.console();

  EXPECT_TRUE(run.errors().empty());
  EXPECT_EQ(con.windowTitle(), "SCHEMES: LAP, SINGLE LAYER, SHORT PITCH WINDING");
  EXPECT_TRUE(con.smoothResize());
  EXPECT_EQ(con.palette()[0], 0x000055u);  // the dark blue background

  const std::vector<int>& steps = run.steps();
  const std::vector<int> start(steps.begin(), steps.begin() + 12);
  EXPECT_EQ(start, (std::vector<int>{1, 4, 6, 7, 10, 11, 12, 14, 15, 16, 18, 21}));
  // After the second numbering: the finish, then the first wait, which
  // polls until the script turns out to hold no more keys.
  const auto finish = std::find(steps.begin(), steps.end(), 424);
  ASSERT_NE(finish, steps.end());
  std::vector<int> end(finish, steps.end());
  end.erase(std::unique(end.begin(), end.end()), end.end());
  EXPECT_EQ(end, (std::vector<int>{424, 425, 426, 427, 428, 434, 435, 438}));

  // The credit line in cyan: 71 characters from column 1, nine blank cells
  // first (the legend stands there), then its text in columns 10 to 71 and
  // nothing after it. Its wording is the program's own.
  const std::string credit = screenRowText(con, 1);
  EXPECT_NE(credit[9], ' ') << credit;
  EXPECT_NE(credit[70], ' ') << credit;
  EXPECT_EQ(credit.substr(71), std::string(9, ' ')) << credit;
  EXPECT_EQ(credit.substr(9, 62), kCreditLine.substr(9));
  EXPECT_EQ(screenCellInk(con.screenImage(), 1, 10), 3);
  EXPECT_EQ(screenCellInk(con.screenImage(), 1, 71), 3);
  // The speed hint is gone while the program waits for the first key (the
  // legend reaches into the first cells of row 2), and the end prompt is
  // not shown yet: row 25 holds only the conductor symbols' tops.
  EXPECT_EQ(screenRowText(con, 2).substr(7), std::string(73, ' '));
  EXPECT_EQ(screenRowText(con, 25).find('P'), std::string::npos);

  // The margins outside the first and the last pole-pair line are cleared
  // from pixel row 30 down; the lines themselves stay.
  EXPECT_TRUE(areaIsBlank(con, 0, 30, 31, 349));
  EXPECT_TRUE(areaIsBlank(con, 613, 30, 639, 349));
  EXPECT_TRUE(columnHas(con, 32, 30, 330, 2));
  EXPECT_TRUE(columnHas(con, 612, 30, 330, 2));
  // Traces of the phases did reach into the margins before they were cleared.
  EXPECT_TRUE(columnHas(con, 44, 105, 312, 15));
}

TEST(RunSequence, TheSpeedHintStandsUntilTheFinish) {
  HeadlessRun run(valueKeys({"24", "2", "5"}));
  std::string hintDuringTracing;
  std::optional<int> hintInk;
  run.onStep([&](int step, const schemes::Run& r) {
    if (step == 244 && hintDuringTracing.empty()) {
      hintDuringTracing = screenRowText(r.console, 2);
      hintInk = screenCellInk(r.console.screenImage(), 2, 9);
    }
  });
  run.run();
  // Columns 8 to 73 of row 2, in yellow.
  EXPECT_EQ(
      hintDuringTracing.substr(7),
      " Change speed: for 2 x speed press (+), for 0,5 x speed press (-) " + std::string(7, ' '));
  EXPECT_EQ(hintInk, 14);
  EXPECT_EQ(screenCellInk(run.console().screenImage(), 2, 9), 0);
}

TEST(RunSequence, TheFirstKeyLeadsToTheEndPromptAndTheNextEndsTheProgram) {
  // Every tracing step takes one key: 66 for 24/2/5.
  const std::string tracingKeys(66, ' ');
  {
    HeadlessRun run(valueKeys({"24", "2", "5"}) + tracingKeys + "x");
    run.run();
    EXPECT_TRUE(run.host().starved());  // waiting at the end prompt
    EXPECT_EQ(screenRowText(run.console(), 25).substr(0, 26), "Press any key to continue ");
    EXPECT_TRUE(run.console().ended());
  }
  {
    HeadlessRun run(valueKeys({"24", "2", "5"}) + tracingKeys + "xy");
    run.run();
    EXPECT_FALSE(run.host().starved());
    EXPECT_TRUE(run.console().ended());
  }
}

TEST(RunSequence, SixSlotsPutTheRightMarginOffTheScreen) {
  // With Z = 6 the right margin starts at x 649: error 5 at step 426, after
  // the left margin (x 0-67) has been cleared.
  HeadlessRun ended(valueKeys({"6", "1", "3"}), {DialogAnswer::kEnd, 1000, nullptr});
  ended.recordSteps();
  ended.run();
  ASSERT_EQ(ended.errors().size(), 1u);
  EXPECT_EQ(ended.errors()[0].number, 5);
  EXPECT_EQ(ended.errors()[0].step, 426);
  EXPECT_EQ(ended.steps().back(), 426);
  EXPECT_TRUE(areaIsBlank(ended.console(), 0, 30, 67, 349));
  EXPECT_TRUE(columnHas(ended.console(), 68, 30, 330, 2));

  // Answered Yes, the run goes on: step 427 clears the left margin again and
  // the run reaches its first wait.
  HeadlessRun continued(valueKeys({"6", "1", "3"}));
  continued.recordSteps();
  continued.run();
  ASSERT_EQ(continued.errors().size(), 1u);
  EXPECT_EQ(continued.errors()[0].step, 426);
  EXPECT_EQ(continued.steps().back(), 438);
  EXPECT_TRUE(areaIsBlank(continued.console(), 0, 30, 67, 349));
  EXPECT_FALSE(areaIsBlank(continued.console(), 600, 30, 639, 349));  // nothing cleared on the right
}

TEST(RunSequence, ClosingTheWindowDuringAnEntryEndsTheProgramAtOnce) {
  HeadlessRun run("24\r2");  // the script ends during the second entry
  run.recordSteps();
  run.run();
  EXPECT_TRUE(run.console().ended());
  EXPECT_EQ(run.steps().back(), 55);
  EXPECT_EQ(run.program().m.slotCount, 24.0f);
}

}  // namespace
}  // namespace schemes
