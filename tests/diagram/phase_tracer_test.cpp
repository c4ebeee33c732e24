// The tracer: where the points of a phase lie, which steps are wrapped, the
// terminals with their labels, the number of steps, and the speed keys.
#include "diagram/phase_tracer.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "console/typed_keys.h"
#include "tests/diagram/diagram_test_support.h"
#include "tests/test_support/typed_winding.h"
#include "tests/test_support/screen_text.h"

namespace schemes {
namespace {

using diagram_testing::pixelOf;
using diagram_testing::snapshotsAtStep;

const std::string kWinding2425 = valueKeys({"24", "2", "5"});

TEST(PointGeometry, PhasesStandFourQSlotsApartAndWrapOneDiagramWidthLeft) {
  BuiltWinding w("24", "2", "5");
  w.startPhase(1);
  EXPECT_NEAR(pointX(w.run, 1), 44.17, 0.005);
  EXPECT_NEAR(pointY(w.run, 1), 312, 1e-4);
  EXPECT_NEAR(pointX(w.run, 23), 334.17, 0.005);
  EXPECT_NEAR(wrappedX(w.run, 23), 334.17 - 580, 0.005);
  w.startPhase(2);
  EXPECT_NEAR(pointX(w.run, 13), 696.67, 0.005);
  EXPECT_NEAR(wrappedX(w.run, 13), 116.67, 0.005);
  EXPECT_NEAR(pointY(w.run, 13), 270.06, 0.005);  // phase 2's bus level 4.501
  w.startPhase(3);
  EXPECT_NEAR(pointX(w.run, 1), 430.83, 0.005);
  EXPECT_NEAR(pointX(w.run, 23), 720.83, 0.005);
  EXPECT_NEAR(wrappedX(w.run, 23), 140.83, 0.005);
  EXPECT_NEAR(wrappedX(w.run, 1), -149.17, 0.005);
}

TEST(PointGeometry, AStepIsWrappedWhenItsFirstPointLiesBeyondTheLastPolePair) {
  BuiltWinding w("24", "2", "5");
  std::set<int> fromTwelve, allSteps;
  for (int k = 1; k <= 22; ++k) allSteps.insert(k);
  for (int k = 12; k <= 22; ++k) fromTwelve.insert(k);
  // Phase 2: x positions above 2 are wrapped; steps 7 and 8 start exactly at
  // the limit (x 2) and are not.
  std::set<int> phase2{3, 4, 5, 6};
  for (int k = 9; k <= 22; ++k) phase2.insert(k);
  const std::map<int, std::set<int>> expected{{1, fromTwelve}, {2, phase2}, {3, allSteps}};
  for (const auto& [phase, steps] : expected) {
    w.startPhase(phase);
    std::set<int> wrapped;
    for (int k = 1; k <= 22; ++k) {
      if (isWrappedStep(w.run, static_cast<float>(k))) wrapped.insert(k);
    }
    EXPECT_EQ(wrapped, steps) << "phase " << phase;
  }
}

TEST(PointGeometry, ReadingBeyondTheTablesRaisesError9) {
  BuiltWinding w("24", "2", "5");
  w.startPhase(1);
  EXPECT_NEAR(pointX(w.run, 1000), pointX(w.run, 0), 1e-9);  // entry 1000 is still 0
  EXPECT_EQ(w.console.pendingError(), 0);
  pointY(w.run, 1001);
  EXPECT_EQ(w.console.pendingError(), 9);
}

struct Label {
  std::string text;
  int row;
  int column;
  int colour;
  friend bool operator<(const Label& a, const Label& b) {
    return std::tie(a.row, a.column, a.text) < std::tie(b.row, b.column, b.text);
  }
  friend bool operator==(const Label& a, const Label& b) {
    return std::tie(a.text, a.row, a.column, a.colour) ==
           std::tie(b.text, b.row, b.column, b.colour);
  }
  friend std::ostream& operator<<(std::ostream& out, const Label& l) {
    return out << l.text << " at " << l.row << ", " << l.column << " in " << l.colour;
  }
};

// Every terminal label below the header rows, with the colour of its letter.
std::set<Label> labelsOn(const ScreenImage& image) {
  std::set<Label> labels;
  for (int row = 4; row <= kTextRows; ++row) {
    const std::string text = screenRowText(image, row);
    for (int column = 1; column < kTextColumns; ++column) {
      const char letter = text[static_cast<std::size_t>(column - 1)];
      const char digit = text[static_cast<std::size_t>(column)];
      if ((letter == 'U' || letter == 'V' || letter == 'W') && (digit == '1' || digit == '2')) {
        labels.insert({std::string{letter, digit}, row, column,
                       screenCellInk(image, row, column).value_or(-1)});
      }
    }
  }
  return labels;
}

// Every label printed during a run, each looked at as its step's segment
// is about to be drawn (a segment may then cross a label's cell).
std::set<Label> labelsPrinted(const std::string& keys) {
  HeadlessRun run(keys);
  std::set<Label> labels;
  run.onStep([&](int step, const schemes::Run& r) {
    if (step != 312) return;
    const std::set<Label> shown = labelsOn(r.console.screenImage());
    labels.insert(shown.begin(), shown.end());
  });
  run.run();
  return labels;
}

struct LabelCase {
  const char* slots;
  const char* polePairs;
  const char* coilPitch;
  std::set<Label> labels;
};

TEST(Terminals, LabelsStandOverTheLeadsWhereTheirColumnsAllow) {
  const std::vector<LabelCase> cases{
      {"24",
       "2",
       "5",
       {{"U1", 22, 7, 15},
        {"V1", 22, 31, 12},
        {"W1", 22, 55, 9},
        {"U2", 22, 43, 15},
        {"V2", 22, 67, 12},
        {"W2", 22, 19, 9}}},  // W2 at the wrapped end
      // Phase 3 starts beyond the right edge and gets no W1; its wrapped end
      // lies at column 77 and gets W2 at 79. V1 is printed over U2.
      {"24",
       "1",
       "10",
       {{"U1", 22, 7, 15},
        {"U2", 22, 55, 15},
        {"V1", 22, 55, 12},
        {"V2", 22, 31, 12},
        {"W2", 22, 79, 9}}},
      // One step per phase: start and end in the same step; the ends lie on
      // the buses of phases 2 and 3, higher up. Phase 1 lies left of the screen.
      {"3", "2", "5", {{"V1", 22, 4, 12}, {"V2", 19, 4, 12}, {"W1", 22, 28, 9}, {"W2", 20, 28, 9}}},
      // k never reaches the bound 22.5: no end terminals.
      {"24.5", "2", "5", {{"U1", 22, 7, 15}, {"V1", 22, 31, 12}, {"W1", 22, 55, 9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.slots) + "/" + c.polePairs + "/" + c.coilPitch);
    EXPECT_EQ(labelsPrinted(valueKeys({c.slots, c.polePairs, c.coilPitch})), c.labels);
  }
}

struct LabelColumnCase {
  double x;    // of both terminals
  int column;  // of the label; 0: none
};

// Z = 3, p' = 2, phase 2 has a single step whose two terminals share their
// x; the diagram is moved so that they lie at x.
TEST(Terminals, OnlyLabelColumns1To77GetALabel) {
  const std::vector<LabelColumnCase> cases{{-4.1, 0}, {0, 0},      {4.0, 0},
                                           {4.2, 3},  {623.0, 79}, {628.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    BuiltWinding w("3", "2", "5");
    w.startPhase(2);
    w.run.m.diagramLeft = static_cast<float>(double{w.run.m.diagramLeft} + c.x - 20);
    ASSERT_NEAR(pointX(w.run, 1), c.x, 1e-4);
    tracePhase(w.run);
    std::set<Label> expected;
    if (c.column != 0) expected = {{"V1", 22, c.column, 12}, {"V2", 19, c.column, 12}};
    EXPECT_EQ(labelsOn(w.console.screenImage()), expected);
  }
}

// A label column beyond the 16-bit range raises error 6; after Continue the
// column keeps its last value, and the label goes there.
TEST(Terminals, AnOverflowingLabelColumnKeepsItsLastValue) {
  BuiltWinding w("3", "2", "5");
  w.startPhase(2);
  w.run.m.diagramLeft = 1e6f;
  w.run.m.labelColumn = 5;
  tracePhase(w.run);
  ASSERT_EQ(w.host.errors().size(), 2u);  // at the start and at the end terminal
  EXPECT_EQ(w.host.errors()[0].number, 6);
  EXPECT_EQ(w.host.errors()[1].number, 6);
  EXPECT_EQ(w.run.m.labelColumn, 5.0f);
  EXPECT_EQ(labelsOn(w.console.screenImage()),
            (std::set<Label>{{"V1", 22, 7, 12}, {"V2", 19, 7, 12}}));
}

TEST(Terminals, NoStepsAndNoTerminalsForTwoSlots) {
  HeadlessRun run(valueKeys({"2", "1", "1"}));
  run.recordSteps();
  run.run();
  int phases = 0, steps = 0;
  for (int step : run.steps()) {
    phases += step == 202;
    steps += step == 237;
  }
  EXPECT_EQ(phases, 3);
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(labelsOn(run.console().screenImage()).empty());
}

TEST(Terminals, MarkersAreRadiusThreeCirclesInThePhaseColour) {
  // 24/1/10 before its last segment: U1 at x 44.17; phase 3's start wraps to
  // x 237.49997 (centre 237, with its label column out of range), drawn over
  // phase 2's wrapped end at 237.5 (centre 238); W2's marker at 624.17.
  const auto snapshots = snapshotsAtStep(valueKeys({"24", "1", "10"}), 312);
  const ScreenImage& image = snapshots.back().image;
  for (const auto& [x, colour] : std::vector<std::pair<int, int>>{{44, 15}, {237, 9}, {624, 9}}) {
    EXPECT_EQ(pixelOf(image, x - 3, 312), colour) << x;
    EXPECT_EQ(pixelOf(image, x + 3, 312), colour) << x;
    EXPECT_EQ(pixelOf(image, x - 1, 310), colour) << x;
    EXPECT_EQ(pixelOf(image, x + 2, 313), colour) << x;
    EXPECT_EQ(pixelOf(image, x - 1, 312), 0) << x;  // inside the ring
  }
  EXPECT_EQ(pixelOf(image, 241, 312), 12);  // phase 2's ring, one pixel further right
}

// stepDelay as it stands when each tracing step has waited.
std::vector<float> delaysWaited(const std::string& keys, HeadlessOptions options = {}) {
  HeadlessRun run(keys, options);
  std::vector<float> delays;
  run.onStep([&](int step, const Run& r) {
    if (step == 244) delays.push_back(r.m.stepDelay);
  });
  run.run();
  return delays;
}

struct SpeedCase {
  const char* keys;
  std::vector<float> firstDelays;
};

TEST(SpeedKeys, PlusHalvesAndMinusDoublesTheDelayOfThisAndEveryLaterStep) {
  const std::vector<SpeedCase> cases{
      {"+++", {0.5f, 0.25f, 0.125f, 0.125f}},
      {"+x+", {0.5f, 0.5f, 0.25f, 0.25f}},  // another key uses up a step
      {"--+", {2, 4, 2, 2}},
      {"", {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const std::vector<float> delays = delaysWaited(kWinding2425 + c.keys);
    ASSERT_EQ(delays.size(), 66u);
    EXPECT_EQ(std::vector<float>(delays.begin(),
                                 delays.begin() + static_cast<long>(c.firstDelays.size())),
              c.firstDelays);
    EXPECT_EQ(delays.back(), c.firstDelays.back());  // it holds for the later phases
  }
}

TEST(SpeedKeys, EachStepWaitsTheDelayBeforeDrawing) {
  BuiltWinding w("24", "2", "5", "+++");
  w.startPhase(1);
  const auto start = w.host.nowMilliseconds();
  tracePhase(w.run);
  EXPECT_EQ(w.host.nowMilliseconds() - start, 500 + 250 + 125 * 20);
}

TEST(SpeedKeys, TheTwentySecondDoublingIsTooLongADelay) {
  HeadlessOptions options;
  options.onError = DialogAnswer::kEnd;
  HeadlessRun run(kWinding2425 + std::string(22, '-'), options);
  int stepsTaken = 0;
  run.onStep([&](int step, const schemes::Run&) { stepsTaken += step == 240; });
  run.run();
  ASSERT_EQ(run.errors().size(), 1u);
  EXPECT_EQ(run.errors()[0].number, 5);
  EXPECT_EQ(run.errors()[0].step, 244);
  EXPECT_EQ(stepsTaken, 22);
  EXPECT_EQ(run.program().m.stepDelay, 4194304.0f);
  // Twenty-one doublings still wait.
  EXPECT_TRUE(delaysWaited(kWinding2425 + std::string(21, '-'), options).size() == 66u);
}

}  // namespace
}  // namespace schemes
