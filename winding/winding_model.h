// The quantities and tables of one run: the typed winding parameters, what
// is derived from them, the trace tables of a phase, and the tracer's state.
// Everything starts at 0 (or empty) and lives until the program ends. The
// run that holds them with its console is winding/run.h.
//
// Numbers follow one rule: every quantity and table entry is single
// precision; a formula is evaluated in double from the stored values and
// rounded once, when it is stored.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "winding/group_connection.h"

namespace schemes {

inline constexpr int kTableSize = 1001;  // subscripts 0..1000
using TraceTable = std::array<float, kTableSize>;

struct WindingModel {
  // Typed after " Z=", " p'=" and " y1=".
  float slotCount = 0;
  float polePairs = 0;
  float coilPitchInput = 0;

  // Derived from them.
  float halfSlotCount = 0;
  float phaseCount = 0;
  float polePitch = 0;
  float pitchRatio = 0;
  float slotsPerPolePhase = 0;
  float polePairLoopBound = 0;  // a second copy of polePairs
  float numberColumnStep = 0;
  float slotPairWidth = 0;
  float diagramLeft = 0;
  float levelHeight = 0;
  float coilSpan = 0;
  float coilSpanLess1 = 0;

  // Seconds waited before each tracing step.
  float stepDelay = 0;

  // How the coil groups of successive pole pairs are joined: chosen before
  // the run starts, read when the trace tables are built.
  GroupConnection groupConnection = GroupConnection::kAlternate;

  // The traced path of phase 1: x position, level and pole-pair parity of
  // each trace point.
  TraceTable traceX{};
  TraceTable traceLevel{};
  TraceTable tracePairParity{};
  // Work tables of the coil sides. sidePairParity is 1 for a side traced in
  // laying order and 2 for one traced in reverse (an even-numbered pole
  // pair's, when the groups alternate); the dashes follow it.
  TraceTable laidSideX{};
  TraceTable tracedSideX{};
  TraceTable sideX{};
  TraceTable sidePairParity{};
  float sideCount = 0;

  // The phase being traced (1, 2, 3) and its colour (15, 12, 9).
  float phase = 0;
  float phaseColour = 0;

  // The tracer's state.
  std::string lastKey;
  float labelColumn = 0;
  float labelRow = 0;

  // Text column of the slot number being printed, as computed and rounded.
  float slotNumberColumnRaw = 0;
  float slotNumberColumn = 0;
  // Pixel row of an up arrow's tip (a down arrow's tails) on a coil side.
  float arrowTipY = 0;
};

// From 2^24 on adding 1 no longer changes a float: a counted loop ends at
// this value instead of running for ever.
inline constexpr double kLastCountedValue = 16777216;
static_assert(static_cast<float>(kLastCountedValue + 1) == static_cast<float>(kLastCountedValue));

// A counted loop "for v = lo to hi": the bounds are taken once, as single
// precision; v starts at lo and grows by 1; the body runs while v <= hi, and
// the step number is passed to the event hook at the start of every pass.
// It ends at kLastCountedValue at the latest.
template <typename Body>
void countedLoop(Console& console, int step, float& v, double lo, double hi, Body body) {
  const auto first = static_cast<float>(lo);
  const auto last = static_cast<float>(hi);
  for (v = first; v <= last;) {
    console.endStep(step);
    body();
    const auto next = static_cast<float>(static_cast<double>(v) + 1.0);
    if (next == v) break;
    v = next;
  }
}

// floor(v / 2) * 2 = v
inline bool isEven(double v) {
  return std::floor(v / 2) * 2 == v;
}
// floor(v / 3) * 3 + r = v
inline bool hasRemainder3(double v, int r) {
  return std::floor(v / 3) * 3 + r == v;
}

}  // namespace schemes
