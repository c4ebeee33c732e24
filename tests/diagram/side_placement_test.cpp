// The rule that places each coil side, as the tracing reports it before the
// side is drawn and once it is: the expectations are worked out by hand from
// the winding (each coil's second side y1 slots after its first, the next
// coil two slots after the previous coil's first side, the next pole pair's
// group Z/p' slots on and traced the other way, or, when the groups aid,
// Z/p' slots after the first side of the group before and traced the same
// way; V and W 4q slots after the phase before), counted on the slots as the
// diagram numbers them.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "diagram/traced_step.h"

namespace schemes {
namespace {

class SideRecorder : public TraceObserver {
 public:
  void coilSideAhead(const TracedStep& side) override { ahead.push_back(side); }
  void stepDrawn(const TracedStep& step) override {
    if (step.kind == SegmentKind::kCoilSide) drawn.push_back(step);
  }

  std::vector<TracedStep> ahead;
  std::vector<TracedStep> drawn;
};

SideRecorder recorded(const char* slots, const char* polePairs, const char* coilPitch,
                      GroupConnection groups = GroupConnection::kAlternate) {
  SideRecorder recorder;
  HeadlessRun run(valueKeys({slots, polePairs, coilPitch}));
  run.chooseGroupConnection(groups);
  run.observeTracing(recorder);
  run.run();
  return recorder;
}

std::string placementNumber(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// "start", "shift 1+8", "pitch 20-5", "pair 16+12>", "same 1+12": the
// rule, the slot counted from, the slots counted on (+) or back (-), and >
// where the count goes on past slot Z to slot 1, < where it goes back past
// slot 1 to Z.
std::string said(const SidePlacement& p) {
  const char* names[] = {"none", "start", "shift", "pitch", "coil", "pair", "same"};
  std::string text = names[static_cast<int>(p.rule)];
  if (p.rule == SideRule::kPhaseStart || p.rule == SideRule::kNone) return text;
  text += " " + placementNumber(p.fromSlot) + (p.backwards ? "-" : "+") + placementNumber(p.slots);
  if (p.wrap == SlotWrap::kPastLastSlot) text += ">";
  if (p.wrap == SlotWrap::kBeforeFirstSlot) text += "<";
  return text;
}

using Phase = std::vector<std::string>;

struct PlacementCase {
  const char* slots;
  const char* polePairs;
  const char* coilPitch;
  Phase phases[3];
  GroupConnection groups = GroupConnection::kAlternate;
};

const std::vector<PlacementCase>& cases() {
  static const std::vector<PlacementCase> all{
      // U: 1 6 3 8 | 20 15 18 13; V: 9 14 11 16 | 4 23 2 21 (28, 23, 26, 21
      // counted on: the group runs past slot 24); W: 17 22 19 24 | 12 7 10 5.
      {"24",
       "2",
       "5",
       {{"start", "pitch 1+5", "coil 1+2", "pitch 3+5", "pair 8+12", "pitch 20-5", "coil 20-2",
         "pitch 18-5"},
        {"shift 1+8", "pitch 9+5", "coil 9+2", "pitch 11+5", "pair 16+12>", "pitch 4-5<",
         "coil 4-2", "pitch 2-5<"},
        {"shift 9+8", "pitch 17+5", "coil 17+2", "pitch 19+5", "pair 24+12>", "pitch 12-5",
         "coil 12-2", "pitch 10-5"}}},
      // Three coils a group, y1 = 7, Z/p' = 18, 4q = 12. U: 1 8 3 10 5 12 |
      // 30 23 28 21 26 19.
      {"36",
       "2",
       "7",
       {{"start", "pitch 1+7", "coil 1+2", "pitch 3+7", "coil 3+2", "pitch 5+7", "pair 12+18",
         "pitch 30-7", "coil 30-2", "pitch 28-7", "coil 28-2", "pitch 26-7"},
        {"shift 1+12", "pitch 13+7", "coil 13+2", "pitch 15+7", "coil 15+2", "pitch 17+7",
         "pair 24+18>", "pitch 6-7<", "coil 6-2", "pitch 4-7<", "coil 4-2", "pitch 2-7<"},
        {"shift 13+12", "pitch 25+7", "coil 25+2", "pitch 27+7", "coil 27+2", "pitch 29+7",
         "pair 36+18>", "pitch 18-7", "coil 18-2", "pitch 16-7", "coil 16-2", "pitch 14-7"}}},
      // Four pole pairs: the third is traced forwards again, the fourth back.
      {"48",
       "4",
       "5",
       {{"start", "pitch 1+5", "coil 1+2", "pitch 3+5", "pair 8+12", "pitch 20-5", "coil 20-2",
         "pitch 18-5", "pair 13+12", "pitch 25+5", "coil 25+2", "pitch 27+5", "pair 32+12",
         "pitch 44-5", "coil 44-2", "pitch 42-5"},
        {"shift 1+8", "pitch 9+5", "coil 9+2", "pitch 11+5", "pair 16+12", "pitch 28-5",
         "coil 28-2", "pitch 26-5", "pair 21+12", "pitch 33+5", "coil 33+2", "pitch 35+5",
         "pair 40+12>", "pitch 4-5<", "coil 4-2", "pitch 2-5<"},
        {"shift 9+8", "pitch 17+5", "coil 17+2", "pitch 19+5", "pair 24+12", "pitch 36-5",
         "coil 36-2", "pitch 34-5", "pair 29+12", "pitch 41+5", "coil 41+2", "pitch 43+5",
         "pair 48+12>", "pitch 12-5", "coil 12-2", "pitch 10-5"}}},
      // One pole pair, four coils, 4q = 16: V's coils end past slot 24, and
      // W begins there (17 + 16 = 33, slot 9); W's last side, 15 + 10, is
      // slot 1.
      {"24",
       "1",
       "10",
       {{"start", "pitch 1+10", "coil 1+2", "pitch 3+10", "coil 3+2", "pitch 5+10", "coil 5+2",
         "pitch 7+10"},
        {"shift 1+16", "pitch 17+10>", "coil 17+2", "pitch 19+10>", "coil 19+2", "pitch 21+10>",
         "coil 21+2", "pitch 23+10>"},
        {"shift 17+16>", "pitch 9+10", "coil 9+2", "pitch 11+10", "coil 11+2", "pitch 13+10",
         "coil 13+2", "pitch 15+10>"}}},
      // The groups aiding: U 1 6 3 8 | 13 18 15 20, the second group Z/p' =
      // 12 slots after the first one's first side; V 9 14 11 16 | 21 2 23
      // 4 (26 and 28 counted on); W 17 22 19 24 | 5 10 7 12 (29 counted on).
      {"24",
       "2",
       "5",
       {{"start", "pitch 1+5", "coil 1+2", "pitch 3+5", "same 1+12", "pitch 13+5", "coil 13+2",
         "pitch 15+5"},
        {"shift 1+8", "pitch 9+5", "coil 9+2", "pitch 11+5", "same 9+12", "pitch 21+5>",
         "coil 21+2", "pitch 23+5>"},
        {"shift 9+8", "pitch 17+5", "coil 17+2", "pitch 19+5", "same 17+12>", "pitch 5+5",
         "coil 5+2", "pitch 7+5"}},
       GroupConnection::kAiding},
      // Four pole pairs aiding: every group 12 slots after the one before.
      {"48",
       "4",
       "5",
       {{"start", "pitch 1+5", "coil 1+2", "pitch 3+5", "same 1+12", "pitch 13+5", "coil 13+2",
         "pitch 15+5", "same 13+12", "pitch 25+5", "coil 25+2", "pitch 27+5", "same 25+12",
         "pitch 37+5", "coil 37+2", "pitch 39+5"},
        {"shift 1+8", "pitch 9+5", "coil 9+2", "pitch 11+5", "same 9+12", "pitch 21+5", "coil 21+2",
         "pitch 23+5", "same 21+12", "pitch 33+5", "coil 33+2", "pitch 35+5", "same 33+12",
         "pitch 45+5>", "coil 45+2", "pitch 47+5>"},
        {"shift 9+8", "pitch 17+5", "coil 17+2", "pitch 19+5", "same 17+12", "pitch 29+5",
         "coil 29+2", "pitch 31+5", "same 29+12", "pitch 41+5", "coil 41+2", "pitch 43+5",
         "same 41+12>", "pitch 5+5", "coil 5+2", "pitch 7+5"}},
       GroupConnection::kAiding},
  };
  return all;
}

TEST(SidePlacement, EachCoilSideIsPlacedByTheRuleOfItsConnection) {
  for (const PlacementCase& c : cases()) {
    SCOPED_TRACE(std::string(c.slots) + "/" + c.polePairs + "/" + c.coilPitch + " " +
                 std::string(nameOf(c.groups)));
    const SideRecorder recorder = recorded(c.slots, c.polePairs, c.coilPitch, c.groups);
    const std::size_t perPhase = c.phases[0].size();
    ASSERT_EQ(recorder.drawn.size(), 3 * perPhase);
    for (std::size_t i = 0; i < recorder.drawn.size(); ++i) {
      const TracedStep& side = recorder.drawn[i];
      const Phase& expected = c.phases[i / perPhase];
      const std::size_t n = i % perPhase;
      SCOPED_TRACE("phase " + std::to_string(side.phase) + ", side " + std::to_string(n + 1) +
                   " in slot " + placementNumber(side.slot));
      EXPECT_EQ(said(side.placement), expected[n]);
      EXPECT_EQ(side.side, static_cast<int>(n) + 1);
      EXPECT_EQ(side.sides, static_cast<int>(perPhase));
      EXPECT_EQ(side.placement.lastSlot, std::stof(c.slots));
    }
  }
}

// Each side is told before it is drawn, as it will be drawn: the slot, the
// direction, the number and the rule.
TEST(SidePlacement, EachCoilSideIsToldAheadAsItIsDrawn) {
  const SideRecorder recorder = recorded("36", "2", "7");
  ASSERT_EQ(recorder.ahead.size(), 36u);
  ASSERT_EQ(recorder.drawn.size(), 36u);
  for (std::size_t i = 0; i < recorder.ahead.size(); ++i) {
    const TracedStep& ahead = recorder.ahead[i];
    const TracedStep& drawn = recorder.drawn[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(ahead.kind, SegmentKind::kCoilSide);
    EXPECT_EQ(ahead.overallStep, drawn.overallStep);
    EXPECT_EQ(ahead.slot, drawn.slot);
    EXPECT_EQ(ahead.upwards, drawn.upwards);
    EXPECT_EQ(ahead.side, drawn.side);
    EXPECT_EQ(said(ahead.placement), said(drawn.placement));
    EXPECT_TRUE(ahead.labels.empty());
  }
}

// Steps that draw no coil side are placed by no rule; where the parameters
// make no winding (Z = 20, p' = 2: three sides a pole pair, the bus levels
// off the junction) the rule is still the connection the picture shows.
TEST(SidePlacement, OnlyCoilSidesHaveARule) {
  struct All : TraceObserver {
    void stepDrawn(const TracedStep& step) override { steps.push_back(step); }
    std::vector<TracedStep> steps;
  } all;
  HeadlessRun run(valueKeys({"20", "2", "4"}));
  run.observeTracing(all);
  run.run();
  std::vector<std::string> phaseU;
  for (const TracedStep& step : all.steps) {
    if (step.kind != SegmentKind::kCoilSide) {
      EXPECT_EQ(step.placement.rule, SideRule::kNone);
      EXPECT_EQ(step.side, 0);
    } else if (step.phase == 1) {
      phaseU.push_back(said(step.placement));
    }
  }
  // Slots 1 5 3 13 15 11: the bus runs from slot 3 to 13, and again from 13
  // to 15.
  EXPECT_EQ(phaseU,
            (Phase{"start", "pitch 1+4", "coil 1+2", "pair 3+10", "pair 13+2", "pitch 15-4"}));
}

}  // namespace
}  // namespace schemes
