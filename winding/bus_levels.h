// The loop that writes the three levels of every bus between two pole
// pairs into traceLevel. Phase 1 gets its buses while the trace tables are
// built; phases 2 and 3 rewrite the same entries with levels of their own.
#pragma once

#include <array>

#include "winding/run.h"

namespace schemes {

// One bus store: the level and the number of its step.
struct BusStore {
  float level;
  int step;
};

struct BusLevels {
  int loopStep;                  // passed at the start of every junction
  int evenStep;                  // passed when the junction number is even
  std::array<BusStore, 3> even;  // at points b - 1, b, b + 1 of an even junction
  std::array<BusStore, 3> odd;   // the same for an odd junction
};

// For every junction i = 1 .. polePairs - 1, with b = (i + i) * halfSlotCount
// / polePairs, stores the three levels at the points b - 1, b and b + 1 (the
// subscripts rounded to the nearest, ties to even), in that order, so that
// where two of them round alike the later level stands. A subscript outside
// 0..1000 raises error 9 and its store is skipped.
void writeBusLevels(Run& run, const BusLevels& levels);

}  // namespace schemes
