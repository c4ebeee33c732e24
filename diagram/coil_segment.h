// Draws the piece of a phase's path from trace point k to k + 1, with the
// arrow and conductor symbol of a coil side, and its wrapped copy.
#pragma once

#include "winding/run.h"

namespace schemes {

// The two tests that decide how the segment between two trace points is
// drawn, on the table values as stored.
// Falling: its level shrinks, strictly, so it runs up the screen.
inline bool isFalling(float level, float nextLevel) {
  return level > nextLevel;
}
// A coil side, marked with an arrow and a conductor symbol: both points
// share their x position exactly.
inline bool isCoilSide(float x, float nextX) {
  return x == nextX;
}

// Steps 312-373 of tracing step k.
void drawCoilSegment(Run& run, float k);

}  // namespace schemes
