// The trace tables of phase 1, built from typed parameters.
#include "winding/trace_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "tests/winding/model_fixtures.h"

namespace schemes {
namespace {

// The level profile repeats every 6 points: 4, 3.25, 1.75, 1, 1.75, 3.25.
constexpr float kNominalLevel[6] = {4, 3.25f, 1.75f, 1, 1.75f, 3.25f};

// The angle of the profile is held in single precision. Below point 24 it is
// off by at most half a float step of 16..32 (about 9.5e-7), which moves a
// level of 1.75 or 3.25 by at most 1.5 times that, plus the rounding of the
// level itself. Near the top and bottom apexes (4 and 1) the cosine is flat
// and the levels come out exact.
constexpr float kProfileTolerance = 2e-6f;

void expectProfileLevel(const TraceTable& levels, int point, float tolerance = kProfileTolerance) {
  const float nominal = kNominalLevel[point % 6];
  if (nominal == 4 || nominal == 1) {
    EXPECT_EQ(levels[point], nominal) << "point " << point;
  } else {
    EXPECT_NEAR(levels[point], nominal, tolerance) << "point " << point;
  }
}

void expectZeroFrom(const TraceTable& table, int first, const char* name) {
  const auto written = std::find_if(table.begin() + first, table.end(), [](float v) { return v != 0; });
  EXPECT_EQ(written, table.end()) << name << " has an entry at " << (written - table.begin())
                                  << " beyond the ones the build writes";
}

std::vector<float> repeated(float value, int count) { return std::vector<float>(count, value); }

std::vector<float> joined(std::initializer_list<std::vector<float>> parts) {
  std::vector<float> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(TraceTables, WorkedExampleOf24Slots2PolePairsPitch5) {
  BuiltWinding t("24", "2", "5");
  const WindingModel& m = t.run.m;

  EXPECT_EQ(m.sideCount, 8);
  EXPECT_EQ(entries(m.laidSideX, 1, 9),
            (std::vector<float>{1, 3.5, 2, 4.5, 7, 9.5, 8, 10.5, 9}));
  const std::vector<float> tracedOrder{1, 3.5, 2, 4.5, 10.5, 8, 9.5, 7};
  EXPECT_EQ(entries(m.tracedSideX, 1, 8), tracedOrder);
  EXPECT_EQ(entries(m.sideX, 1, 8), tracedOrder);
  EXPECT_EQ(entries(m.sidePairParity, 1, 8), (std::vector<float>{1, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(entries(m.traceX, 0, 23),
            (std::vector<float>{0, 1, 1, 2.25, 3.5, 3.5, 2.75, 2, 2, 3.25, 4.5, 4.5, 7.5, 10.5,
                                10.5, 9.25, 8, 8, 8.75, 9.5, 9.5, 8.25, 7, 7}));
  EXPECT_EQ(entries(m.tracePairParity, 0, 23), joined({{0}, repeated(1, 12), repeated(2, 11)}));

  // The bus between the pole pairs and the two leads hold the constants
  // exactly; everything else follows the profile.
  EXPECT_EQ(entries(m.traceLevel, 11, 13), (std::vector<float>{4.199f, 4.2f, 4.201f}));
  EXPECT_EQ(m.traceLevel[1], 5.2f);
  EXPECT_EQ(m.traceLevel[23], 5.2f);
  for (int point = 0; point <= 22; ++point) {
    if (point != 1 && (point < 11 || point > 13)) expectProfileLevel(m.traceLevel, point);
  }

  // Nothing beyond the entries the steps write.
  expectZeroFrom(m.laidSideX, 10, "laidSideX");
  expectZeroFrom(m.tracedSideX, 9, "tracedSideX");
  expectZeroFrom(m.sideX, 9, "sideX");
  expectZeroFrom(m.sidePairParity, 9, "sidePairParity");
  expectZeroFrom(m.traceX, 24, "traceX");
  expectZeroFrom(m.tracePairParity, 24, "tracePairParity");
  expectZeroFrom(m.traceLevel, 24, "traceLevel");
  EXPECT_TRUE(t.host.errors().empty());
}

// Each step passes its number: loops at every pass, tests only when they
// hold. Z = 12, p = 2, y1 = 3 has one coil per pole pair and phase (q = 1),
// one bus at an odd junction, and both kinds of pole pair.
TEST(TraceTables, PassesTheStepNumbersInOrder) {
  TypedWinding t("12", "2", "3");
  t.steps.clear();
  buildTraceTables(t.run);

  std::vector<int> expected;
  auto add = [&](std::initializer_list<int> steps) { expected.insert(expected.end(), steps); };
  for (int t1 = 1; t1 <= 12; ++t1) add({93, 94, 95});
  add({99, 105, 106, 107});  // junction 1 is odd
  add({110, 111});
  // Pole pair 1, in laying order: a coil's first side, then its second.
  add({116, 117, 118, 135, 137, 143, 144, 145, 135, 137, 138, 139, 140, 141});
  // Pole pair 2, then its block reversed.
  add({116, 117, 118, 119, 120, 121, 122, 127, 128, 121, 122, 123, 124, 125, 131, 132, 131, 132});
  for (int c = 1; c <= 4; ++c) add({150, 151});
  add({155});
  const std::initializer_list<int> sideStart{156, 157, 159, 160};
  const std::initializer_list<int> sideEnd{156, 162, 164, 165};
  const std::initializer_list<int> apex{156, 167, 168, 169, 170};
  for (int side = 1; side <= 3; ++side) {
    add(sideStart);
    add(sideEnd);
    add(apex);
  }
  add(sideStart);
  add(sideEnd);
  EXPECT_EQ(t.steps, expected);
}

TEST(TraceTables, OnePolePairHasNoBusNoReversalAndParity1) {
  TypedWinding t("18", "1", "7");
  t.steps.clear();
  buildTraceTables(t.run);
  const WindingModel& m = t.run.m;

  EXPECT_EQ(entries(m.sideX, 1, 7), (std::vector<float>{1, 4.5, 2, 5.5, 3, 6.5, 0}));
  // The place of a further coil stays in the work tables; only the laid
  // sides are copied.
  EXPECT_EQ(m.laidSideX[7], 4);
  EXPECT_EQ(m.tracedSideX[7], 4);
  EXPECT_EQ(entries(m.tracePairParity, 1, 17), repeated(1, 17));
  EXPECT_EQ(m.traceLevel[1], 5.2f);
  EXPECT_EQ(m.traceLevel[17], 5.2f);
  for (int point = 0; point <= 16; ++point) {
    if (point != 1) expectProfileLevel(m.traceLevel, point);
  }
  EXPECT_EQ(std::count(t.steps.begin(), t.steps.end(), 99), 0) << "no junction, no bus loop";
}

TEST(TraceTables, FourPolePairsAlternateBusesParitiesAndDirection) {
  BuiltWinding t("48", "4", "5");
  const WindingModel& m = t.run.m;

  expectFourPolePairBuses(m.traceLevel, {4.199f, 4.2f, 4.201f}, {4.299f, 4.3f, 4.301f});
  EXPECT_EQ(entries(m.tracePairParity, 1, 47),
            joined({repeated(1, 12), repeated(2, 12), repeated(1, 12), repeated(2, 11)}));
  // The second and fourth pole pairs run backwards.
  EXPECT_EQ(entries(m.sideX, 5, 8), (std::vector<float>{10.5, 8, 9.5, 7}));
  EXPECT_EQ(entries(m.sideX, 13, 16), (std::vector<float>{22.5, 20, 21.5, 19}));
  EXPECT_EQ(m.sideCount, 16);
  EXPECT_TRUE(t.host.errors().empty());
}

// The aiding connection, worked out by hand. Every pole pair's coil group is
// laid as before and traced in laying order: the first side of pole pair j
// at x = (j - 1) h/p' + 1, then on by s = y1/2 and back by s1 = s - 1 in
// turn (2.5 and 1.5 for y1 = 5). An apex lies halfway between the sides it
// joins; at a junction the bus apex lies halfway from the group's last side
// to the next group's first. x stands on slot 2x - 1. Every side is traced
// in laying order, so every parity is 1; the levels (profile, buses, leads)
// are those of the alternating tables.
//
//   Z/p'/y1  pair  sideX              slots          apexes in the group  bus apex to the next
//   24/2/5   1     1  3.5  2  4.5     1  6  3  8     2.25  2.75  3.25     5.75  (point 12)
//            2     7  9.5  8  10.5    13 18 15 20    8.25  8.75  9.25     -
//   36/3/5   1, 2  as 24/2/5                                              5.75, 11.75 (12, 24)
//            3     13 15.5 14 16.5    25 30 27 32    14.25 14.75 15.25    -
//   48/4/5   1..3  as 36/3/5                                              5.75, 11.75, 17.75
//            4     19 21.5 20 22.5    37 42 39 44    20.25 20.75 21.25    (12, 24, 36)
//
// The alternating tables trace pair 2 (and 4) as 10.5 8 9.5 7 (22.5 20 21.5
// 19), slots 20 15 18 13 (44 39 42 37), with the bus apexes at 7.5 (and
// 19.5), and pair 3 as in the aiding ones.
TEST(TraceTables, AidingGroupsAreTracedInLayingOrder) {
  BuiltWinding t("24", "2", "5", GroupConnection::kAiding);
  const WindingModel& m = t.run.m;
  EXPECT_EQ(m.sideCount, 8);
  EXPECT_EQ(entries(m.laidSideX, 1, 9), (std::vector<float>{1, 3.5, 2, 4.5, 7, 9.5, 8, 10.5, 9}));
  const std::vector<float> tracedOrder{1, 3.5, 2, 4.5, 7, 9.5, 8, 10.5};
  EXPECT_EQ(entries(m.tracedSideX, 1, 8), tracedOrder);
  EXPECT_EQ(entries(m.sideX, 1, 8), tracedOrder);
  EXPECT_EQ(entries(m.sidePairParity, 1, 8), repeated(1, 8));
  EXPECT_EQ(entries(m.traceX, 0, 23),
            (std::vector<float>{0,    1, 1, 2.25, 3.5, 3.5, 2.75, 2, 2, 3.25, 4.5,  4.5,
                                5.75, 7, 7, 8.25, 9.5, 9.5, 8.75, 8, 8, 9.25, 10.5, 10.5}));
  EXPECT_EQ(entries(m.tracePairParity, 0, 23), joined({{0}, repeated(1, 23)}));
  // The levels are the alternating tables' to the last bit.
  const BuiltWinding alternate("24", "2", "5");
  EXPECT_EQ(m.traceLevel, alternate.run.m.traceLevel);
  expectZeroFrom(m.tracedSideX, 9, "tracedSideX");
  expectZeroFrom(m.traceX, 24, "traceX");
  EXPECT_TRUE(t.host.errors().empty());
}

TEST(TraceTables, AidingGroupsOfThreeAndFourPolePairs) {
  struct Case {
    const char* slots;
    const char* polePairs;
    std::vector<float> sideX;
    std::vector<int> busApexes;  // the points of the bus apexes
    std::vector<float> busApexX;
  };
  const std::vector<float> pairs12{1, 3.5, 2, 4.5, 7, 9.5, 8, 10.5};
  const std::vector<float> pair3{13, 15.5, 14, 16.5};
  const std::vector<Case> cases{
      {"36", "3", joined({pairs12, pair3}), {12, 24}, {5.75, 11.75}},
      {"48",
       "4",
       joined({pairs12, pair3, {19, 21.5, 20, 22.5}}),
       {12, 24, 36},
       {5.75, 11.75, 17.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.slots) + "/" + c.polePairs + "/5");
    const BuiltWinding t(c.slots, c.polePairs, "5", GroupConnection::kAiding);
    const BuiltWinding alternate(c.slots, c.polePairs, "5");
    const WindingModel& m = t.run.m;
    const int sides = static_cast<int>(c.sideX.size());
    const int points = 3 * sides - 1;
    EXPECT_EQ(entries(m.sideX, 1, sides), c.sideX);
    EXPECT_EQ(entries(m.sidePairParity, 1, sides), repeated(1, sides));
    EXPECT_EQ(entries(m.tracePairParity, 1, points), repeated(1, points));
    for (std::size_t i = 0; i < c.busApexes.size(); ++i) {
      EXPECT_EQ(m.traceX[static_cast<std::size_t>(c.busApexes[i])], c.busApexX[i]);
    }
    // Each side's two points stand on it, in tracing order.
    for (int side = 1; side <= sides; ++side) {
      EXPECT_EQ(m.traceX[static_cast<std::size_t>(3 * side - 2)], c.sideX[side - 1]) << side;
      EXPECT_EQ(m.traceX[static_cast<std::size_t>(3 * side - 1)], c.sideX[side - 1]) << side;
    }
    EXPECT_EQ(m.traceLevel, alternate.run.m.traceLevel);
    EXPECT_TRUE(t.host.errors().empty());
  }
  // 48/4/5: the buses of the alternating tables, points 11 to 13, 23 to 25
  // and 35 to 37.
  const BuiltWinding t("48", "4", "5", GroupConnection::kAiding);
  expectFourPolePairBuses(t.run.m.traceLevel, {4.199f, 4.2f, 4.201f}, {4.299f, 4.3f, 4.301f});
}

// The tables pass the same steps whichever way the groups are joined (Z =
// 12, p' = 2: both kinds of pole pair); with one pole pair they are the same
// tables.
TEST(TraceTables, AidingGroupsPassTheSameStepsAndOnePolePairIsUnchanged) {
  std::vector<int> steps[2];
  TraceTable traceX[2];
  for (const GroupConnection groups : {GroupConnection::kAlternate, GroupConnection::kAiding}) {
    TypedWinding t("12", "2", "3");
    t.run.m.groupConnection = groups;
    t.steps.clear();
    buildTraceTables(t.run);
    steps[static_cast<int>(groups)] = t.steps;
    traceX[static_cast<int>(groups)] = t.run.m.traceX;
  }
  EXPECT_EQ(steps[1], steps[0]);
  EXPECT_NE(traceX[1], traceX[0]);

  const BuiltWinding one("18", "1", "7");
  const BuiltWinding oneAiding("18", "1", "7", GroupConnection::kAiding);
  for (const auto table : {&WindingModel::traceX, &WindingModel::traceLevel,
                           &WindingModel::tracePairParity, &WindingModel::sideX}) {
    EXPECT_EQ(oneAiding.run.m.*table, one.run.m.*table);
  }
}

// With Z = 30 and p = 4 the bus points and the number of sides per pole
// pair (q + q = 2.5) are not whole numbers.
TEST(TraceTables, FractionalBusPointsAndBlocksAreRounded) {
  BuiltWinding t("30", "4", "3");
  const WindingModel& m = t.run.m;

  // Junction 1, b = 7.5: subscripts 6, 8, 8; the later store stands.
  EXPECT_EQ(m.traceLevel[6], 4.199f);
  expectProfileLevel(m.traceLevel, 7);
  EXPECT_EQ(m.traceLevel[8], 4.201f);
  // Junction 2, b = 15.
  EXPECT_EQ(entries(m.traceLevel, 14, 16), (std::vector<float>{4.299f, 4.3f, 4.301f}));
  // Junction 3, b = 22.5: subscripts 22, 22, 24.
  EXPECT_EQ(m.traceLevel[22], 4.2f);
  expectProfileLevel(m.traceLevel, 23);
  EXPECT_EQ(m.traceLevel[24], 4.201f);

  // Two sides per pole pair; the reversal of pole pair 2 reads entry 4 twice.
  EXPECT_EQ(m.sideCount, 8);
  EXPECT_EQ(entries(m.sideX, 3, 4), (std::vector<float>{6.25, 6.25}));
  EXPECT_TRUE(t.host.errors().empty());
}

// Z = 20, p = 2 lays 3 sides per pole pair, 6 in all, but has 19 points: the
// last ones read side entries that were never written.
TEST(TraceTables, PointsBeyondTheLaidSidesReadZeros) {
  BuiltWinding t("20", "2", "4");
  const WindingModel& m = t.run.m;

  EXPECT_EQ(m.sideCount, 6);
  EXPECT_EQ(m.traceX[18], 3);
  EXPECT_EQ(m.traceX[19], 0);
  EXPECT_EQ(m.tracePairParity[19], 0);
  EXPECT_TRUE(t.host.errors().empty());
}

// Below one pole pair no side is laid and no division by p is made.
TEST(TraceTables, NoPolePairsGiveZeroPointsWithoutError) {
  BuiltWinding t("24", "0", "5");
  const WindingModel& m = t.run.m;

  EXPECT_EQ(m.sideCount, 0);
  EXPECT_EQ(entries(m.traceX, 0, 23), repeated(0, 24));
  EXPECT_EQ(entries(m.tracePairParity, 0, 23), repeated(0, 24));
  EXPECT_EQ(m.traceLevel[1], 5.2f);
  EXPECT_EQ(m.traceLevel[23], 5.2f);
  EXPECT_TRUE(t.host.errors().empty());
}

TEST(TraceTables, ThousandAndOneSlotsFitTheTables) {
  BuiltWinding t("1001", "1", "5");
  const WindingModel& m = t.run.m;

  EXPECT_TRUE(t.host.errors().empty());
  EXPECT_EQ(m.traceLevel[1000], 5.2f);
  // So far along, the single-precision angle moves the levels visibly off
  // the profile, though not by much.
  float largest = 0;
  for (int point = 990; point <= 999; ++point) {
    expectProfileLevel(m.traceLevel, point, 1e-4f);
    largest = std::max(largest, std::fabs(m.traceLevel[point] - kNominalLevel[point % 6]));
  }
  EXPECT_GT(largest, 1e-5f);
}

// Every store to entry 1001 is refused with error 9 and reported with its
// own step; the run goes on after each.
TEST(TraceTables, ThousandAndTwoSlotsOverrunTheTables) {
  BuiltWinding t("1002", "1", "5");

  std::vector<int> steps;
  for (const ErrorReport& e : t.host.errors()) {
    EXPECT_EQ(e.number, 9);
    steps.push_back(e.step);
  }
  // The level profile at t = 1002, the second lead, and point 1001 (a side's
  // second point: its x position and its parity).
  EXPECT_EQ(steps, (std::vector<int>{95, 111, 164, 165}));
  expectProfileLevel(t.run.m.traceLevel, 1000, 1e-4f);  // the profile fills the table to its end
}

// When the first error ends the run, it is the one of the level profile.
TEST(TraceTables, ThousandAndTwoSlotsEndAtTheProfileWhenTheUserStops) {
  TypedWinding t("1002", "1", "5", "", HeadlessOptions{.onError = DialogAnswer::kEnd});
  EXPECT_THROW(buildTraceTables(t.run), ProgramEnded);
  ASSERT_EQ(t.host.errors().size(), 1u);
  EXPECT_EQ(t.host.errors()[0].step, 95);
}

// With p > 2Z the first junction's point b - 1 = 2h/p - 1 lies below -0.5
// and rounds to -1. Junction 1 is odd, so the refused store is the first one
// of the odd branch.
TEST(TraceTables, MorePolePairsThanTwiceTheSlotsMissTheTableAtTheFirstBus) {
  BuiltWinding t("4", "9", "1");
  ASSERT_EQ(t.host.errors().size(), 1u);
  EXPECT_EQ(t.host.errors()[0].number, 9);
  EXPECT_EQ(t.host.errors()[0].step, 105);
}

}  // namespace
}  // namespace schemes
