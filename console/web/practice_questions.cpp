#include "console/web/practice_questions.h"

#include <emscripten.h>

#include <string>

#include "console/web/page_tracing.h"

namespace schemes {

namespace {

// clang-format off
// `rule` and `wrap` index the names below (SideRule's and SlotWrap's
// order). Returns whether the page asks for the side.
EM_JS(int, pageCoilSideAhead,
      (int phase, int overall, int side, int sides, int upwards, const char* slot, int rule,
       const char* from, const char* slots, int backwards, int wrap, const char* lastSlot), {
  var rules = ['none', 'phaseStart', 'phaseShift', 'coilPitch', 'nextCoil', 'nextPolePair',
               'nextPolePairSameWay'];
  var wraps = ['none', 'pastLastSlot', 'beforeFirstSlot'];
  return window.schemesPage.coilSideAhead({
    phase: phase, overall: overall, side: side, sides: sides, upwards: upwards !== 0,
    slot: UTF8ToString(slot), rule: rules[rule], from: UTF8ToString(from),
    slots: UTF8ToString(slots), backwards: backwards !== 0, wrap: wraps[wrap],
    lastSlot: UTF8ToString(lastSlot),
  }) ? 1 : 0;
});
// clang-format on

static_assert(static_cast<int>(SideRule::kNone) == 0 &&
                  static_cast<int>(SideRule::kPhaseStart) == 1 &&
                  static_cast<int>(SideRule::kPhaseShift) == 2 &&
                  static_cast<int>(SideRule::kCoilPitch) == 3 &&
                  static_cast<int>(SideRule::kNextCoil) == 4 &&
                  static_cast<int>(SideRule::kNextPolePair) == 5 &&
                  static_cast<int>(SideRule::kNextPolePairSameWay) == 6,
              "pageCoilSideAhead names the rules in this order");
static_assert(static_cast<int>(SlotWrap::kNone) == 0 &&
                  static_cast<int>(SlotWrap::kPastLastSlot) == 1 &&
                  static_cast<int>(SlotWrap::kBeforeFirstSlot) == 2,
              "pageCoilSideAhead names the wraps in this order");

}  // namespace

// The hold sets the console's event flag: the program stops at the end of
// its pause (a pause of 0 too), before anything of the side is drawn, and
// waits in the console's event hook as a paused program does.
void PracticeQuestions::coilSideAhead(const TracedStep& side) {
  const SidePlacement& p = side.placement;
  const std::string slot = pageNumberText(side.slot);
  const std::string from = pageNumberText(p.fromSlot);
  const std::string slots = pageNumberText(p.slots);
  const std::string lastSlot = pageNumberText(p.lastSlot);
  const int asked =
      pageCoilSideAhead(side.phase, side.overallStep, side.side, side.sides, side.upwards ? 1 : 0,
                        slot.c_str(), static_cast<int>(p.rule), from.c_str(), slots.c_str(),
                        p.backwards ? 1 : 0, static_cast<int>(p.wrap), lastSlot.c_str());
  if (asked != 0) console_.windowHold(true);
}

}  // namespace schemes
