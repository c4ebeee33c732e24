// The typed parameters, the quantities derived from them and their display
// on text row 3.
#include "winding/winding_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/typed_keys.h"
#include "tests/test_support/screen_text.h"
#include "tests/test_support/float_specials.h"
#include "tests/winding/model_fixtures.h"

namespace schemes {
namespace {


// Infinite and undefined values as the program shows them, with the space
// after each number.
const std::string kShownInfinity = " Inf ";
const std::string kShownUndefined = " NaN ";

// Where the display of a value starts.
struct Place {
  int row;
  int column;
};

struct DerivedCase {
  const char* slots;
  const char* polePairs;
  const char* coilPitch;
  // Expected quantities; the 7-digit decimals of the fractions are compared
  // to within a few units of the last float bit, coilSpan and
  // coilSpanLess1 exactly.
  float halfSlotCount;
  float polePitch;
  float pitchRatio;
  float slotsPerPolePhase;
  float numberColumnStep;
  float slotPairWidth;
  float diagramLeft;
  float coilSpan;
  float coilSpanLess1;
  // The three values shown; m moves to row 4 when its text does not fit.
  std::string y1Text;
  std::string zText;
  std::string mText;
  Place mPlace;
};

void PrintTo(const DerivedCase& c, std::ostream* os) {
  *os << "Z=" << c.slots << " p'=" << c.polePairs << " y1=" << c.coilPitch;
}

void expectClose(float actual, float expected, const char* name) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << name << " is " << actual;
  } else {
    EXPECT_FLOAT_EQ(actual, expected) << name;
  }
}

void expectExact(float actual, float expected, const char* name) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << name << " is " << actual;
  } else {
    EXPECT_EQ(actual, expected) << name;
  }
}

std::string textAt(const Console& console, Place place, std::size_t length) {
  return screenRowText(console, place.row).substr(static_cast<std::size_t>(place.column - 1), length);
}

class DerivedQuantities : public testing::TestWithParam<DerivedCase> {};

std::string derivedName(const testing::TestParamInfo<DerivedCase>& info) {
  return std::string("Z") + info.param.slots + "_p" + info.param.polePairs + "_y" + info.param.coilPitch;
}

TEST_P(DerivedQuantities, AreDerivedAndShown) {
  const DerivedCase& c = GetParam();
  TypedWinding t(c.slots, c.polePairs, c.coilPitch);
  const WindingModel& m = t.run.m;

  expectClose(m.halfSlotCount, c.halfSlotCount, "halfSlotCount");
  expectClose(m.polePitch, c.polePitch, "polePitch");
  expectClose(m.pitchRatio, c.pitchRatio, "pitchRatio");
  expectClose(m.slotsPerPolePhase, c.slotsPerPolePhase, "slotsPerPolePhase");
  expectClose(m.numberColumnStep, c.numberColumnStep, "numberColumnStep");
  expectClose(m.slotPairWidth, c.slotPairWidth, "slotPairWidth");
  expectClose(m.diagramLeft, c.diagramLeft, "diagramLeft");
  expectExact(m.coilSpan, c.coilSpan, "coilSpan");
  expectExact(m.coilSpanLess1, c.coilSpanLess1, "coilSpanLess1");
  EXPECT_EQ(m.phaseCount, 3);
  EXPECT_EQ(m.levelHeight, 60);
  EXPECT_EQ(m.stepDelay, 1);
  expectExact(m.polePairLoopBound, m.polePairs, "polePairLoopBound");

  EXPECT_EQ(textAt(t.console, {3, 43}, c.y1Text.size()), c.y1Text);
  EXPECT_EQ(textAt(t.console, {3, 55}, c.zText.size()), c.zText);
  EXPECT_EQ(textAt(t.console, c.mPlace, c.mText.size()), c.mText);
  EXPECT_TRUE(t.host.errors().empty()) << "no division by zero stops the run";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedQuantities,
    testing::Values(
        DerivedCase{"24", "2", "5", 12, 6, 0.4166667f, 2, 3, 48.33333f, -4.166666f, 2.5f, 1.5f,
                    " 5 ", " 12 ", " 4 ", {3, 72}},
        DerivedCase{"36", "2", "7", 18, 9, 0.3888889f, 3, 2, 32.22222f, 3.888889f, 3.5f, 2.5f,
                    " 7 ", " 18 ", " 6 ", {3, 72}},
        // An odd slot count: fractional halves, used as they are.
        DerivedCase{"25", "2", "5", 12.5f, 6.25f, 0.4f, 2.083333f, 2, 46.4f, -3.2f, 2.5f, 1.5f,
                    " 5 ", " 12.5 ", " 4.166667 ", {4, 1}},
        DerivedCase{"20", "2", "4", 10, 5, 0.4f, 1.666667f, 3, 58, -9, 2, 1, " 4 ", " 10 ",
                    " 3.333333 ", {4, 1}},
        // coilSpan is polePitch x pitchRatio, one float step above y1 / 2.
        DerivedCase{"13", "1", "7", 6.5f, 6.5f, 0.5384615f, 2.166667f, 5, 89.23077f, -24.61538f,
                    std::nextafter(3.5f, 4.0f), std::nextafter(2.5f, 3.0f), " 7 ", " 13 ",
                    " 4.333333 ", {4, 1}},
        // No pole pairs: infinite pole pitch, undefined coil span.
        DerivedCase{"24", "0", "5", 12, kInf, 0, kInf, 3, 48.33333f, -4.166666f, kNaN, kNaN,
                    kShownUndefined, kShownInfinity, kShownInfinity, {3, 72}},
        // No slots.
        DerivedCase{"0", "2", "5", 0, 0, kInf, 0, kInf, kInf, -kInf, kNaN, kNaN, kShownUndefined,
                    " 0 ", " 0 ", {3, 72}}),
    derivedName);

// The doubling for the display is a single-precision result: beyond the
// float range it shows as infinity, and nothing is stored or raised.
TEST(WindingParameters, DoubledValueBeyondTheFloatRangeShowsAsInfinity) {
  TypedWinding t("3E38", ".5", "1");
  EXPECT_EQ(t.run.m.polePitch, 3e38f);
  EXPECT_EQ(textAt(t.console, {3, 55}, kShownInfinity.size()), kShownInfinity);
  EXPECT_TRUE(t.host.errors().empty());
}

TEST(WindingParameters, PassesTheStepNumbersInOrder) {
  TypedWinding t("24", "2", "5");
  const std::vector<int> expected{50, 52, 53, 55, 56, 58, 59, 62, 63, 64, 65, 66, 67, 68, 69,
                                  70, 71, 72, 73, 75, 76, 77, 79, 82, 83, 85, 86, 88};
  EXPECT_EQ(t.steps, expected);
}

// A window closed during the p' entry ends the program as soon as the entry
// returns, before its step ends.
TEST(WindingParameters, ClosingTheWindowDuringAnEntryEndsTheProgram) {
  HeadlessHost host("24\r");  // nothing more is typed: the host closes the window
  Console console(host);
  schemes::Run run(console);
  std::vector<int> steps;
  console.setScreenMode(9);
  console.setStepObserver([&](int step) { steps.push_back(step); });
  EXPECT_THROW(readWindingParameters(run), ProgramEnded);
  EXPECT_EQ(steps, (std::vector<int>{50, 52, 53, 55}));
  EXPECT_EQ(run.m.slotCount, 24);
}

// Row 3 as a whole run leaves it when the parameters are done (step 88).
ScreenImage rowsAfterParameters(const std::string& slots, const std::string& polePairs,
                                const std::string& coilPitch) {
  HeadlessRun whole(valueKeys({slots, polePairs, coilPitch}));
  ScreenImage image{};
  whole.onStep([&](int step, const Run&) {
    if (step == 88) image = whole.console().screenImage();
  });
  whole.run();
  return image;
}

// A blank text row with texts put in at their columns.
std::string rowWith(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(kTextColumns, ' ');
  for (const auto& [column, text] : texts) row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

TEST(WindingParametersRun, ShowsPromptsEntriesAndValuesOnRow3) {
  const ScreenImage image = rowsAfterParameters("24", "2", "5");
  // The y1 display writes over its prompt and the typed 5 in column 41.
  EXPECT_EQ(screenRowText(image, 3), rowWith({{7, " Z="},
                                              {10, "24"},
                                              {22, " p'="},
                                              {26, "2"},
                                              {37, " y1="},
                                              {43, " 5 "},
                                              {52, " z="},
                                              {55, " 12 "},
                                              {67, " m = "},
                                              {72, " 4 "}}));
  // Prompts and the y1 display in yellow, z and m in light cyan.
  for (const int column : {8, 10, 11, 23, 24, 26, 38, 39, 44}) {
    EXPECT_EQ(screenCellInk(image, 3, column), 14) << "column " << column;
  }
  for (const int column : {53, 56, 57, 68, 70, 73}) {
    EXPECT_EQ(screenCellInk(image, 3, column), 11) << "column " << column;
  }
}

TEST(WindingParametersRun, MovesAValueThatDoesNotFitToTheNextRow) {
  const ScreenImage image = rowsAfterParameters("20", "2", "4");
  EXPECT_EQ(screenRowText(image, 3), rowWith({{7, " Z="},
                                              {10, "20"},
                                              {22, " p'="},
                                              {26, "2"},
                                              {37, " y1="},
                                              {43, " 4 "},
                                              {52, " z="},
                                              {55, " 10 "},
                                              {67, " m = "}}));
  EXPECT_EQ(screenRowText(image, 4), rowWith({{1, " 3.333333 "}}));
}

}  // namespace
}  // namespace schemes
