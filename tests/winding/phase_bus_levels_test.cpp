// The per-phase set-up: colour and bus levels of phases 1 to 3.
#include "winding/phase_bus_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/winding/model_fixtures.h"

namespace schemes {
namespace {

struct BusPhaseCase {
  float phase;
  float colour;
  std::vector<float> bus;  // entries 11..13 of Z = 24, p = 2
};

void PrintTo(const BusPhaseCase& c, std::ostream* os) { *os << "phase " << c.phase; }

class TwoPolePairPhases : public testing::TestWithParam<BusPhaseCase> {};

template <typename Case>
std::string phaseName(const testing::TestParamInfo<Case>& info) {
  return "phase" + std::to_string(static_cast<int>(info.param.phase));
}

// Each phase puts its own levels on the one bus and touches no other entry.
TEST_P(TwoPolePairPhases, RewriteOnlyTheBus) {
  const BusPhaseCase& c = GetParam();
  BuiltWinding t("24", "2", "1");
  // The phases run in order, so a later phase finds the earlier one's bus.
  for (float phase = 1; phase < c.phase; ++phase) setPhaseBusLevels(t.run, phase);
  TraceTable expected = t.run.m.traceLevel;
  std::copy(c.bus.begin(), c.bus.end(), expected.begin() + 11);

  setPhaseBusLevels(t.run, c.phase);
  EXPECT_EQ(t.run.m.phaseColour, c.colour);
  EXPECT_EQ(entries(t.run.m.traceLevel, 11, 13), c.bus);
  EXPECT_TRUE(t.run.m.traceLevel == expected);
  EXPECT_TRUE(t.host.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Phases, TwoPolePairPhases,
                         testing::Values(BusPhaseCase{1, 15, {4.199f, 4.2f, 4.201f}},
                                         BusPhaseCase{2, 12, {4.499f, 4.5f, 4.501f}},
                                         BusPhaseCase{3, 9, {4.799f, 4.8f, 4.801f}}),
                         phaseName<BusPhaseCase>);

TEST(PhaseBusLevels, ThirdPhaseOfFourPolePairsKeepsTheLeads) {
  BuiltWinding t("48", "4", "1");
  for (float phase = 1; phase <= 3; ++phase) setPhaseBusLevels(t.run, phase);
  const WindingModel& m = t.run.m;

  expectFourPolePairBuses(m.traceLevel, {4.799f, 4.8f, 4.801f}, {4.899f, 4.9f, 4.901f});
  EXPECT_EQ(m.phaseColour, 9);
}

struct BusStepCase {
  float phase;
  std::vector<int> steps;
};

void PrintTo(const BusStepCase& c, std::ostream* os) { *os << "phase " << c.phase; }

class FourPolePairSteps : public testing::TestWithParam<BusStepCase> {};

// Junctions 1 and 3 are odd, junction 2 is even.
TEST_P(FourPolePairSteps, PassTheirNumbers) {
  BuiltWinding t("48", "4", "1");
  setPhaseBusLevels(t.run, GetParam().phase);
  EXPECT_EQ(t.steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, FourPolePairSteps,
    testing::Values(BusStepCase{1, {203, 204}},
                    BusStepCase{2, {207, 208, 209, 215, 216, 217, 209, 210, 211, 212, 213, 209, 215,
                                 216, 217}},
                    BusStepCase{3, {221, 222, 223, 229, 230, 231, 223, 224, 225, 226, 227, 223, 229,
                                 230, 231}}),
    phaseName<BusStepCase>);

TEST(PhaseBusLevels, OnePolePairChangesOnlyTheColour) {
  BuiltWinding t("18", "1", "1");
  const TraceTable built = t.run.m.traceLevel;
  const float colours[] = {15, 12, 9};
  for (float phase = 1; phase <= 3; ++phase) {
    setPhaseBusLevels(t.run, phase);
    EXPECT_EQ(t.run.m.phaseColour, colours[static_cast<int>(phase) - 1]);
    EXPECT_TRUE(t.run.m.traceLevel == built) << "phase " << phase;
  }
}

// With Z = 2p the junctions are two points apart and reach the leads:
// phase 1 has the leads over its buses, phases 2 and 3 their buses over the
// leads. Junction 2's first point also takes the place of junction 1's last.
TEST(PhaseBusLevels, TwoSlotsPerPolePairPutLaterBusesOverTheLeads) {
  BuiltWinding t("6", "3", "1");
  const std::vector<std::vector<float>> levels{{5.2f, 4.2f, 4.299f, 4.3f, 5.2f},
                                               {4.499f, 4.5f, 4.599f, 4.6f, 4.601f},
                                               {4.799f, 4.8f, 4.899f, 4.9f, 4.901f}};
  for (float phase = 1; phase <= 3; ++phase) {
    setPhaseBusLevels(t.run, phase);
    EXPECT_EQ(entries(t.run.m.traceLevel, 1, 5), levels[static_cast<std::size_t>(phase) - 1])
        << "phase " << phase;
  }
}

// A bus point outside the table is refused again in each later phase, with
// that phase's step.
TEST(PhaseBusLevels, BadBusPointIsReportedInEveryPhase) {
  BuiltWinding t("4", "9", "1");
  for (float phase = 1; phase <= 3; ++phase) setPhaseBusLevels(t.run, phase);
  std::vector<int> steps;
  for (const ErrorReport& e : t.host.errors()) steps.push_back(e.step);
  EXPECT_EQ(steps, (std::vector<int>{105, 215, 229}));
}

}  // namespace
}  // namespace schemes
