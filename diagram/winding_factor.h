// The winding factor of the fundamental of each phase, from the slots and
// directions of the coil sides the diagram draws: the star of slots. Each
// coil side is a unit phasor at p' 360 degrees / Z per slot, reversed when
// the path runs down through the slot (a dot) rather than up (a cross); the
// phase's EMF, as a share of the arithmetic sum of its sides' EMFs, is the
// length of the phasors' sum over their number.
#pragma once

#include <array>
#include <vector>

#include "winding/winding_model.h"

namespace schemes {

// A coil side as drawn: its slot (numbered from 1, and counted on past Z
// where a phase runs off the right-hand end, which changes no angle) and
// whether the path runs up through it.
struct DrawnCoilSide {
  double slot;
  bool upwards;
};

struct PhaseEmf {
  int sides = 0;             // the coil sides summed; 0 for none
  double windingFactor = 0;  // 0 to 1; 0 for no side
  double angleDegrees = 0;   // the sum's electrical angle, 0 to below 360 (0 for a zero sum)
};

// The star of slots of `sides` for p' = polePairs and Z = slotCount.
PhaseEmf phaseEmf(const std::vector<DrawnCoilSide>& sides, double polePairs, double slotCount);

// Phases U, V and W as the tracer draws them from the trace tables: the
// sides where two trace points share their x position, each phase shifted
// by its offset, the direction by the points' levels. The levels are read
// as traceLevel holds them; the bus levels of the three phases all lie below
// the slots, so the sides run the same way whichever phase's buses it holds.
// No side before the phase loop begins (the tables are built by then).
std::array<PhaseEmf, 3> phaseEmfs(const WindingModel& m);

}  // namespace schemes
