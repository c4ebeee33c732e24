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
