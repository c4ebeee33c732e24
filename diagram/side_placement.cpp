#include "diagram/side_placement.h"

#include <algorithm>
#include <cmath>

#include "diagram/coil_segment.h"
#include "diagram/slot_geometry.h"
#include "winding/trace_levels.h"

namespace schemes {

SegmentKind connectionKind(float level, float nextLevel) {
  if (isLeadLevel(level) || isLeadLevel(nextLevel)) return SegmentKind::kLead;
  if (isBusLevel(level) || isBusLevel(nextLevel)) return SegmentKind::kBus;
  if ((double{level} + double{nextLevel}) / 2 < kSlotMiddleLevel) {
    return SegmentKind::kEndConnectionAbove;
  }
  return SegmentKind::kEndConnectionBelow;
}

SidePlacements::SidePlacements(const Run& run, int steps) : run_(run) {
  // Step k reads points k and k + 1.
  const int last = std::min(steps, kTableSize - 2);
  for (int k = 1; k <= last; ++k) {
    if (coilSideAt(k)) sideSteps_.push_back(k);
  }
}

bool SidePlacements::coilSideAt(int k) const {
  return isCoilSide(xAt(k), xAt(k + 1));
}

float SidePlacements::xAt(int k) const {
  return run_.peek(run_.m.traceX, k);
}

int SidePlacements::sideAt(int k) const {
  const auto found = std::lower_bound(sideSteps_.begin(), sideSteps_.end(), k);
  if (found == sideSteps_.end() || *found != k) return 0;
  return static_cast<int>(found - sideSteps_.begin()) + 1;
}

// The connection's steps lie between the two sides' steps; a bus among
// them joins two pole pairs' coil groups, else its first step runs from
// the side out to the apex of an end connection above or below the slots.
SideRule SidePlacements::ruleBetween(int from, int to) const {
  const TraceTable& level = run_.m.traceLevel;
  for (int k = from + 1; k < to; ++k) {
    if (connectionKind(run_.peek(level, k), run_.peek(level, k + 1)) == SegmentKind::kBus) {
      return SideRule::kNextPolePair;
    }
  }
  if (to == from + 1) return SideRule::kNone;
  switch (connectionKind(run_.peek(level, from + 1), run_.peek(level, from + 2))) {
    case SegmentKind::kEndConnectionAbove:
      return SideRule::kCoilPitch;
    case SegmentKind::kEndConnectionBelow:
      return SideRule::kNextCoil;
    default:
      return SideRule::kNone;
  }
}

SidePlacement SidePlacements::placementAt(int k) const {
  const int side = sideAt(k);
  if (side == 0) return {};
  const WindingModel& m = run_.m;
  SidePlacement placement;
  placement.lastSlot = static_cast<float>(lastSlotNumber(m));
  if (side == 1) {
    if (!(m.phase > 1)) {
      placement.rule = SideRule::kPhaseStart;
      return placement;
    }
    // The phase before began on the same point, its offset short of this one's.
    placement.rule = SideRule::kPhaseShift;
    return counted(placement, xAt(k), double{m.phase} - 1, k);
  }
  const int before = stepOfSide(side - 1);
  placement.rule = ruleBetween(before, k);
  int from = before;
  // The next coil counts from the previous coil's first side: the side
  // before the one before.
  if (placement.rule == SideRule::kNextCoil && side >= 3) from = stepOfSide(side - 2);
  // Groups that aid follow one another a pole pair apart, first side to
  // first side.
  if (placement.rule == SideRule::kNextPolePair && m.groupConnection == GroupConnection::kAiding) {
    placement.rule = SideRule::kNextPolePairSameWay;
    from = stepOfSide(groupStart(side - 1));
  }
  return counted(placement, xAt(from), m.phase, k);
}

int SidePlacements::groupStart(int side) const {
  while (side > 1 &&
         ruleBetween(stepOfSide(side - 1), stepOfSide(side)) != SideRule::kNextPolePair) {
    --side;
  }
  return side;
}

// Counted as the diagram numbers the slots: from the slot shown, on or back,
// and round the stator where the count leaves slots 1 to Z.
SidePlacement SidePlacements::counted(SidePlacement placement, float fromX, double fromPhase,
                                      int k) const {
  const WindingModel& m = run_.m;
  const double from = unwrappedSlotOf(m, fromX, fromPhase);
  const double slots = unwrappedSlotOf(m, xAt(k), m.phase) - from;
  placement.fromSlot = wrappedSlot(m, from);
  placement.slots = static_cast<float>(std::abs(slots));
  placement.backwards = slots < 0;
  const double reached = double{placement.fromSlot} + slots;
  if (reached > lastSlotNumber(m)) {
    placement.wrap = SlotWrap::kPastLastSlot;
  } else if (reached < 1) {
    placement.wrap = SlotWrap::kBeforeFirstSlot;
  }
  return placement;
}

}  // namespace schemes
