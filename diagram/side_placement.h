// The rule that places each coil side of the phase being traced: how the
// path comes to the side from the one before it (over the end connection
// above the slots, under the one below them, or through a connection
// between coil groups), and so how many slots on from which slot it lies.
// Read from the trace tables as the tracer draws them and from the
// tracer's own phase offsets: the rule told is the one the picture shows.
#pragma once

#include <vector>

#include "diagram/traced_step.h"
#include "winding/run.h"

namespace schemes {

// What a segment that is not a coil side is, by the levels of its points:
// a lead, a bus, or an end connection above or below the slots.
SegmentKind connectionKind(float level, float nextLevel);

class SidePlacements {
 public:
  // For the current phase (its number and bus levels set), whose steps run
  // k = 1 .. steps. Only the steps within the trace tables are read: beyond
  // them every step reads entry 0 and no side is numbered.
  SidePlacements(const Run& run, int steps);

  // The number of coil sides the phase draws.
  int count() const { return static_cast<int>(sideSteps_.size()); }
  // The number (1 ..) of the coil side that step k draws; 0 for none.
  int sideAt(int k) const;
  // How step k's coil side is placed; rule kNone when it draws none.
  SidePlacement placementAt(int k) const;

 private:
  bool coilSideAt(int k) const;
  float xAt(int k) const;
  // The connection from the side of step `from` to the side of step `to`;
  // kNextPolePair for any connection between coil groups.
  SideRule ruleBetween(int from, int to) const;
  // The number of the first side of the coil group that side `side` is in.
  int groupStart(int side) const;
  int stepOfSide(int side) const { return sideSteps_[static_cast<std::size_t>(side - 1)]; }
  // `placement` with its count from the slot of x position `fromX` of
  // phase `fromPhase` to the side of step k.
  SidePlacement counted(SidePlacement placement, float fromX, double fromPhase, int k) const;

  const Run& run_;
  std::vector<int> sideSteps_;  // the steps that draw a coil side, in order
};

}  // namespace schemes
