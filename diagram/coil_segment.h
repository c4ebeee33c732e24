// Draws the piece of a phase's path from trace point k to k + 1, with the
// arrow and conductor symbol of a coil side, and its wrapped copy.
#pragma once

#include "winding/winding_model.h"

namespace schemes {

// Steps 312-398 of tracing step k.
void drawCoilSegment(Run& run, float k);

}  // namespace schemes
