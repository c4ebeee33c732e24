// The trace observer: what each tracing step drew, in winding terms, for
// whole runs; the slots and directions are worked out by hand from the
// trace tables (sideX) and the phase offsets of 4q slots.
#include "diagram/traced_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"

namespace schemes {
namespace {

struct Begin {
  int phase;
  int stepInPhase;
  int overallStep;
  float stepDelay;
};

class RecordingObserver : public TraceObserver {
 public:
  void stepBegins(int phase, int stepInPhase, int overallStep, float stepDelay) override {
    begins.push_back({phase, stepInPhase, overallStep, stepDelay});
  }
  void stepDrawn(const TracedStep& step) override { drawn.push_back(step); }

  std::vector<Begin> begins;
  std::vector<TracedStep> drawn;
};

RecordingObserver traced(const std::string& keys) {
  RecordingObserver observer;
  HeadlessRun run(keys);
  run.observeTracing(observer);
  run.run();
  return observer;
}

std::string segmentNumber(float value) {
  if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
  std::ostringstream text;
  text.precision(7);
  text << value;
  return text.str();
}

const char* kindName(SegmentKind kind) {
  switch (kind) {
    case SegmentKind::kLead:
      return "lead";
    case SegmentKind::kCoilSide:
      return "side";
    case SegmentKind::kEndConnectionAbove:
      return "above";
    case SegmentKind::kEndConnectionBelow:
      return "below";
    case SegmentKind::kBus:
      return "bus";
  }
  return "?";
}

// "side 6 down", "bus 8-20 down", "above 1-6 up".
std::string said(const TracedStep& s) {
  std::string text = kindName(s.kind);
  text += s.kind == SegmentKind::kCoilSide ? " " + segmentNumber(s.slot)
                                           : " " + segmentNumber(s.fromSlot) + "-" + segmentNumber(s.toSlot);
  return text + (s.upwards ? " up" : " down");
}

struct Side {
  float slot;
  bool up;
};
constexpr bool U = true;
constexpr bool D = false;

struct WindingCase {
  const char* slots;
  const char* polePairs;
  const char* coilPitch;
  int stepsInPhase;
  std::vector<Side> sides[3];                      // U, V, W in tracing order
  std::map<int, std::vector<std::string>> labels;  // by overall step
  float tolerance = 0;                             // for slots that are not whole
};

const std::vector<WindingCase>& windingCases() {
  static const std::vector<WindingCase> cases{
      // Two pole pairs, the second traced backwards; V is shifted 8 slots
      // and W 16, the sides beyond slot 24 named by their wrapped copies.
      {"24",
       "2",
       "5",
       22,
       {{{1, U}, {6, D}, {3, U}, {8, D}, {20, U}, {15, D}, {18, U}, {13, D}},
        {{9, U}, {14, D}, {11, U}, {16, D}, {4, U}, {23, D}, {2, U}, {21, D}},
        {{17, U}, {22, D}, {19, U}, {24, D}, {12, U}, {7, D}, {10, U}, {5, D}}},
       // W2 only at the wrapped copy of phase 3's end.
       {{1, {"U1"}}, {22, {"U2"}}, {23, {"V1"}}, {44, {"V2"}}, {45, {"W1"}}, {66, {"W2"}}}},
      // One pole pair, shifts of 12 and 24 slots; W starts beyond the right
      // edge and gets no W1.
      {"18",
       "1",
       "7",
       16,
       {{{1, U}, {8, D}, {3, U}, {10, D}, {5, U}, {12, D}},
        {{13, U}, {2, D}, {15, U}, {4, D}, {17, U}, {6, D}},
        {{7, U}, {14, D}, {9, U}, {16, D}, {11, U}, {18, D}}},
       {{1, {"U1"}}, {16, {"U2"}}, {17, {"V1"}}, {32, {"V2"}}, {48, {"W2"}}}},
      // Four pole pairs, the second and fourth traced backwards.
      {"48",
       "4",
       "5",
       46,
       {{{1, U},
         {6, D},
         {3, U},
         {8, D},
         {20, U},
         {15, D},
         {18, U},
         {13, D},
         {25, U},
         {30, D},
         {27, U},
         {32, D},
         {44, U},
         {39, D},
         {42, U},
         {37, D}},
        {{9, U},
         {14, D},
         {11, U},
         {16, D},
         {28, U},
         {23, D},
         {26, U},
         {21, D},
         {33, U},
         {38, D},
         {35, U},
         {40, D},
         {4, U},
         {47, D},
         {2, U},
         {45, D}},
        {{17, U},
         {22, D},
         {19, U},
         {24, D},
         {36, U},
         {31, D},
         {34, U},
         {29, D},
         {41, U},
         {46, D},
         {43, U},
         {48, D},
         {12, U},
         {7, D},
         {10, U},
         {5, D}}},
       {{1, {"U1"}}, {46, {"U2"}}, {47, {"V1"}}, {92, {"V2"}}, {93, {"W1"}}, {138, {"W2"}}}},
      // Phase W shifted 32 slots, wrapped almost whole: its last side, 17 +
      // 32 = 49, goes round the stator twice and lies in slot 1 (its wrapped
      // copy stands where a slot 25 would be). No W1; W2 at the wrapped end.
      {"24",
       "1",
       "10",
       22,
       {{{1, U}, {11, D}, {3, U}, {13, D}, {5, U}, {15, D}, {7, U}, {17, D}},
        {{17, U}, {3, D}, {19, U}, {5, D}, {21, U}, {7, D}, {23, U}, {9, D}},
        {{9, U}, {19, D}, {11, U}, {21, D}, {13, U}, {23, D}, {15, U}, {1, D}}},
       {{1, {"U1"}}, {22, {"U2"}}, {23, {"V1"}}, {44, {"V2"}}, {66, {"W2"}}}},
      // q = 5/3: three sides per pole pair (sideX 1, 3, 2, then 7, 8, 6), the
      // phases 20/3 and 40/3 slots apart. Phase U's end point reads an entry
      // never written (x 0): no U2.
      {"20",
       "2",
       "4",
       18,
       {{{1, U}, {5, D}, {3, U}, {13, D}, {15, U}, {11, D}},
        {{7 + 2 / 3.0f, U},
         {11 + 2 / 3.0f, D},
         {9 + 2 / 3.0f, U},
         {19 + 2 / 3.0f, D},
         {1 + 2 / 3.0f, U},
         {17 + 2 / 3.0f, D}},
        {{14 + 1 / 3.0f, U},
         {18 + 1 / 3.0f, D},
         {16 + 1 / 3.0f, U},
         {6 + 1 / 3.0f, D},
         {8 + 1 / 3.0f, U},
         {4 + 1 / 3.0f, D}}},
       {{1, {"U1"}}, {19, {"V1"}}, {36, {"V2"}}, {37, {"W1"}}, {54, {"W2"}}},
       1e-5f},
  };
  return cases;
}

TEST(TracedSteps, CoilSidesStepCountsAndLabelsOfWholeRuns) {
  for (const WindingCase& c : windingCases()) {
    SCOPED_TRACE(std::string(c.slots) + "/" + c.polePairs + "/" + c.coilPitch);
    const RecordingObserver observer = traced(valueKeys({c.slots, c.polePairs, c.coilPitch}));
    ASSERT_EQ(observer.drawn.size(), static_cast<std::size_t>(3 * c.stepsInPhase));
    std::vector<Side> sides[3];
    std::map<int, std::vector<std::string>> labels;
    for (std::size_t i = 0; i < observer.drawn.size(); ++i) {
      const TracedStep& s = observer.drawn[i];
      const int phaseIndex = static_cast<int>(i) / c.stepsInPhase;
      EXPECT_EQ(s.phase, phaseIndex + 1);
      EXPECT_EQ(s.stepInPhase, static_cast<int>(i) % c.stepsInPhase + 1);
      EXPECT_EQ(s.stepsInPhase, c.stepsInPhase);
      EXPECT_EQ(s.overallStep, static_cast<int>(i) + 1);
      if (s.kind == SegmentKind::kCoilSide) sides[phaseIndex].push_back({s.slot, s.upwards});
      if (!s.labels.empty()) labels[s.overallStep] = s.labels;
    }
    for (int phase = 0; phase < 3; ++phase) {
      SCOPED_TRACE("phase " + std::to_string(phase + 1));
      ASSERT_EQ(sides[phase].size(), c.sides[phase].size());
      for (std::size_t n = 0; n < sides[phase].size(); ++n) {
        EXPECT_NEAR(sides[phase][n].slot, c.sides[phase][n].slot, c.tolerance) << "side " << n + 1;
        EXPECT_EQ(sides[phase][n].up, c.sides[phase][n].up) << "side " << n + 1;
      }
    }
    EXPECT_EQ(labels, c.labels);
  }
}

std::vector<std::string> saidInPhase(const RecordingObserver& observer, int phase) {
  std::vector<std::string> steps;
  for (const TracedStep& s : observer.drawn) {
    if (s.phase == phase) steps.push_back(said(s));
  }
  return steps;
}

// Every step of a phase: end connections and buses between the coil sides
// they join, each running up or down the screen.
TEST(TracedSteps, EveryStepOfAPhaseInWindingTerms) {
  const RecordingObserver whole = traced(valueKeys({"24", "2", "5"}));
  EXPECT_EQ(saidInPhase(whole, 1),
            (std::vector<std::string>{
                "side 1 up",        "above 1-6 up",   "above 1-6 down",   "side 6 down",
                "below 6-3 down",   "below 6-3 up",   "side 3 up",        "above 3-8 up",
                "above 3-8 down",   "side 8 down",    "bus 8-20 down",    "bus 8-20 down",
                "side 20 up",       "above 20-15 up", "above 20-15 down", "side 15 down",
                "below 15-18 down", "below 15-18 up", "side 18 up",       "above 18-13 up",
                "above 18-13 down", "side 13 down"}));
  // Phase V's bus runs from slot 16 to the wrapped copy of slot 28, phase W's
  // from 24 to that of 36.
  const std::vector<std::string> v = saidInPhase(whole, 2);
  const std::vector<std::string> w = saidInPhase(whole, 3);
  ASSERT_EQ(v.size(), 22u);
  ASSERT_EQ(w.size(), 22u);
  EXPECT_EQ(v[10], "bus 16-4 down");
  EXPECT_EQ(v[11], "bus 16-4 down");
  EXPECT_EQ(w[10], "bus 24-12 down");
  EXPECT_EQ(w[13], "above 12-7 up");

  // Z = 20, p' = 2: the bus levels fall on other points than the junction
  // of the pole pairs: step 8 runs from the top of a slot down to a bus
  // level, step 10 is a coil side within the bus (4.2 to 4.201, down), and
  // the last step ends at an x never written (0, slot -1): a lead.
  const RecordingObserver odd = traced(valueKeys({"20", "2", "4"}));
  EXPECT_EQ(saidInPhase(odd, 1),
            (std::vector<std::string>{
                "side 1 up", "above 1-5 up", "above 1-5 down", "side 5 down", "below 5-3 down",
                "below 5-3 up", "side 3 up", "bus 3-13 down", "bus 3-13 down", "side 13 down",
                "bus 13-15 up", "below 13-15 up", "side 15 up", "above 15-11 up",
                "above 15-11 down", "side 11 down", "below 11--1 down", "lead 11--1 down"}));
}

// Keys after the entries are read one per step; the observer sees the
// delay the step is about to wait, and sees every step begin before it is
// drawn.
TEST(TracedSteps, StepsBeginWithTheDelayAfterTheKeyCheck) {
  const RecordingObserver observer = traced(valueKeys({"24", "2", "5"}) + "++-");
  ASSERT_EQ(observer.begins.size(), 66u);
  const float expectedDelays[] = {0.5f, 0.25f, 0.5f, 0.5f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(observer.begins[i].stepDelay, expectedDelays[i]) << i;
  EXPECT_EQ(observer.begins[65].stepDelay, 0.5f);
  for (std::size_t i = 0; i < observer.begins.size(); ++i) {
    EXPECT_EQ(observer.begins[i].overallStep, static_cast<int>(i) + 1);
    EXPECT_EQ(observer.begins[i].phase, static_cast<int>(i) / 22 + 1);
    EXPECT_EQ(observer.begins[i].stepInPhase, static_cast<int>(i) % 22 + 1);
  }
}

// The screen at each call: stepBegins before anything of the step is
// drawn, stepDrawn with all of it (nothing more is drawn before the next
// step or the end of the tracing).
class ScreenChecker : public TraceObserver {
 public:
  explicit ScreenChecker(const Console& console) : console_(console) {}
  void stepBegins(int, int, int, float) override { atBegin_ = console_.screenImage(); }
  void stepDrawn(const TracedStep&) override {
    atDrawn_ = console_.screenImage();
    waitingForNextStep_ = true;
  }
  void endOfStep(int step) {
    // 237: the next step; 202, 408: the next phase, or the slot numbers
    // after the last.
    if (waitingForNextStep_ && (step == 237 || step == 202 || step == 408)) {
      waitingForNextStep_ = false;
      ++compared_;
      EXPECT_TRUE(console_.screenImage() == atDrawn_) << "after step " << compared_;
      EXPECT_FALSE(console_.screenImage() == atBegin_) << "after step " << compared_;
    }
  }
  int compared() const { return compared_; }

 private:
  const Console& console_;
  ScreenImage atBegin_{};
  ScreenImage atDrawn_{};
  bool waitingForNextStep_ = false;
  int compared_ = 0;
};

TEST(TracedSteps, TheScreenAtEachCallShowsTheStepsBeforeOrWithIt) {
  HeadlessRun run(valueKeys({"24", "2", "5"}));
  ScreenChecker checker(run.console());
  run.observeTracing(checker);
  run.onStep([&](int step, const schemes::Run&) { checker.endOfStep(step); });
  run.run();
  EXPECT_EQ(checker.compared(), 66);
}

// Nothing else changes: the same step numbers and the same screens.
TEST(TracedSteps, ARunWithAnObserverDrawsAsOneWithout) {
  const std::string keys = valueKeys({"24", "2", "5"}) + "+";
  HeadlessRun plain(keys);
  plain.recordSteps();
  plain.run();
  HeadlessRun observed(keys);
  observed.recordSteps();
  RecordingObserver observer;
  observed.observeTracing(observer);
  observed.run();
  EXPECT_EQ(observed.steps(), plain.steps());
  EXPECT_TRUE(observed.console().screenImage() == plain.console().screenImage());
  EXPECT_EQ(observer.drawn.size(), 66u);
}

}  // namespace
}  // namespace schemes
