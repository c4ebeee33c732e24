// The winding factor of the fundamental from the star of slots, worked out
// by hand for 24 / 2 / 5 and its three-pole-pair kin, and held for every
// example of the lectures: in the aiding connection the three phases are
// equal and 120 degrees apart.
#include "diagram/winding_factor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "diagram/traced_step.h"

namespace schemes {
namespace {

// 24 / 2 / 5, one group of phase U: slots 1 and 3 run up (a cross), 6 and
// 8 down (a dot); alpha = 2 * 360 / 24 = 30 degrees. The phasors stand at
// 0 and 60 degrees, and at 150 and 210 reversed, -30 and 30 degrees: four
// phasors spread symmetrically about 15 degrees, at +-15 and +-45. Their
// sum is 2 cos 15 + 2 cos 45 = (sqrt 6 + sqrt 2)/2 + sqrt 2, and over the
// four sides kw1 = (3 sqrt 2 + sqrt 6) / 8 = 0.83652. The next pole pair's
// group in slots 13, 18, 15, 20 lies 360 degrees on: traced the same way
// (aiding) it adds the same phasors; traced the other way (alternate: 20 and
// 18 up, 15 and 13 down) it adds their negatives and the sum is 0.
const double kGroupOf24_2_5 = (3 * std::sqrt(2.0) + std::sqrt(6.0)) / 8;

TEST(WindingFactor, StarOfSlotsOfOneGroup) {
  const PhaseEmf emf = phaseEmf({{1, true}, {6, false}, {3, true}, {8, false}}, 2, 24);
  EXPECT_EQ(emf.sides, 4);
  EXPECT_NEAR(emf.windingFactor, kGroupOf24_2_5, 1e-12);
  EXPECT_NEAR(emf.windingFactor, 0.83652, 5e-6);
  EXPECT_NEAR(emf.angleDegrees, 15, 1e-9);

  // Both groups of phase U, as each connection traces them.
  const PhaseEmf aiding = phaseEmf({{1, true},
                                    {6, false},
                                    {3, true},
                                    {8, false},
                                    {13, true},
                                    {18, false},
                                    {15, true},
                                    {20, false}},
                                   2, 24);
  EXPECT_NEAR(aiding.windingFactor, kGroupOf24_2_5, 1e-12);
  const PhaseEmf alternate = phaseEmf({{1, true},
                                       {6, false},
                                       {3, true},
                                       {8, false},
                                       {20, true},
                                       {15, false},
                                       {18, true},
                                       {13, false}},
                                      2, 24);
  EXPECT_EQ(alternate.windingFactor, 0);
  EXPECT_EQ(alternate.angleDegrees, 0);

  EXPECT_EQ(phaseEmf({}, 2, 24).sides, 0);
  EXPECT_EQ(phaseEmf({}, 2, 24).windingFactor, 0);
}

std::array<PhaseEmf, 3> emfsOfRun(const char* slots, const char* polePairs, const char* pitch,
                                  GroupConnection groups) {
  HeadlessRun run(valueKeys({slots, polePairs, pitch}));
  run.chooseGroupConnection(groups);
  run.run();
  return phaseEmfs(run.program().m);
}

// Whole runs: the factor of each phase as the tables lay it out.
TEST(WindingFactor, AlternateGroupsCancelForAnEvenNumberOfPolePairs) {
  struct Case {
    const char* slots;
    const char* polePairs;
    GroupConnection groups;
    double factor;
    double angleOfU;
  };
  const std::vector<Case> cases{
      {"24", "2", GroupConnection::kAlternate, 0, 0},
      {"48", "4", GroupConnection::kAlternate, 0, 0},
      {"24", "2", GroupConnection::kAiding, kGroupOf24_2_5, 15},
      {"48", "4", GroupConnection::kAiding, kGroupOf24_2_5, 15},
      // Three pole pairs: the second group cancels the first, the third
      // is left, one group of three.
      {"36", "3", GroupConnection::kAlternate, kGroupOf24_2_5 / 3, 15},
      {"36", "3", GroupConnection::kAiding, kGroupOf24_2_5, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.slots) + "/" + c.polePairs + "/5 " + std::string(nameOf(c.groups)));
    const std::array<PhaseEmf, 3> emfs = emfsOfRun(c.slots, c.polePairs, "5", c.groups);
    for (const PhaseEmf& emf : emfs) {
      EXPECT_EQ(emf.sides, std::stoi(c.slots) / 3);
      EXPECT_NEAR(emf.windingFactor, c.factor, 1e-12);
    }
    if (c.factor > 0) {
      // V 4q slots (240 degrees) after U, W 240 degrees after V.
      EXPECT_NEAR(emfs[0].angleDegrees, c.angleOfU, 1e-9);
      EXPECT_NEAR(emfs[1].angleDegrees, c.angleOfU + 240, 1e-9);
      EXPECT_NEAR(emfs[2].angleDegrees, c.angleOfU + 120, 1e-9);
    }
  }
}

// The difference of two angles in degrees, brought into -180 to 180.
double apart(double a, double b) {
  return std::remainder(a - b, 360.0);
}

// The examples that the Help and the practice offer (Z = 6 p' q, p' and q
// 1 to 4, Z at most 72, y1 near 5/6 of the pole pitch).
TEST(WindingFactor, AidingPhasesAreEqualAnd120DegreesApartInEveryLectureExample) {
  const std::vector<std::vector<const char*>> examples{
      {"12", "1", "5"},  {"18", "1", "7"},  {"24", "1", "10"}, {"12", "2", "2"}, {"24", "2", "5"},
      {"36", "2", "7"},  {"48", "2", "10"}, {"18", "3", "2"},  {"36", "3", "5"}, {"54", "3", "7"},
      {"72", "3", "10"}, {"24", "4", "2"},  {"48", "4", "5"},  {"72", "4", "7"}};
  for (const auto& e : examples) {
    SCOPED_TRACE(std::string(e[0]) + "/" + e[1] + "/" + e[2]);
    const std::array<PhaseEmf, 3> emfs = emfsOfRun(e[0], e[1], e[2], GroupConnection::kAiding);
    EXPECT_GT(emfs[0].windingFactor, 0.5);
    EXPECT_LE(emfs[0].windingFactor, 1);
    EXPECT_NEAR(emfs[1].windingFactor, emfs[0].windingFactor, 1e-12);
    EXPECT_NEAR(emfs[2].windingFactor, emfs[0].windingFactor, 1e-12);
    EXPECT_NEAR(apart(emfs[1].angleDegrees, emfs[0].angleDegrees), -120, 1e-9);
    EXPECT_NEAR(apart(emfs[2].angleDegrees, emfs[0].angleDegrees), 120, 1e-9);
    // For one pole pair, and for every pole pair's group alone, the
    // alternating drawing is the same.
    if (std::string(e[1]) == "1") {
      EXPECT_NEAR(emfsOfRun(e[0], e[1], e[2], GroupConnection::kAlternate)[0].windingFactor,
                  emfs[0].windingFactor, 1e-12);
    }
  }
}

// The factor is that of the slots and directions the tracing draws and
// tells (TracedStep), counted round the stator as the diagram numbers them.
TEST(WindingFactor, IsThatOfTheCoilSidesDrawn) {
  struct Drawn : TraceObserver {
    void stepDrawn(const TracedStep& step) override {
      if (step.kind == SegmentKind::kCoilSide) {
        sides[step.phase - 1].push_back({double{step.slot}, step.upwards});
      }
    }
    std::vector<DrawnCoilSide> sides[3];
  };
  for (const GroupConnection groups : {GroupConnection::kAlternate, GroupConnection::kAiding}) {
    for (const auto& e : std::vector<std::vector<const char*>>{
             {"24", "2", "5"}, {"36", "3", "5"}, {"20", "2", "4"}, {"25", "2", "5"}}) {
      SCOPED_TRACE(std::string(e[0]) + "/" + e[1] + "/" + e[2] + " " + std::string(nameOf(groups)));
      Drawn drawn;
      HeadlessRun run(valueKeys({e[0], e[1], e[2]}));
      run.chooseGroupConnection(groups);
      run.observeTracing(drawn);
      run.run();
      const WindingModel& m = run.program().m;
      const std::array<PhaseEmf, 3> emfs = phaseEmfs(m);
      for (int phase = 0; phase < 3; ++phase) {
        const PhaseEmf told =
            phaseEmf(drawn.sides[phase], m.polePairs, 2 * double{m.halfSlotCount});
        EXPECT_EQ(emfs[phase].sides, told.sides);
        EXPECT_NEAR(emfs[phase].windingFactor, told.windingFactor, 1e-6);
      }
    }
  }
}

// Before the tracing begins no side is drawn: the run ended in the entry.
TEST(WindingFactor, NoSideBeforeTheTracing) {
  HeadlessRun run("24\r2\r");
  run.run();
  for (const PhaseEmf& emf : phaseEmfs(run.program().m)) EXPECT_EQ(emf.sides, 0);
}

}  // namespace
}  // namespace schemes
