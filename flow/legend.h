// The three white pictograms at the top left: a lap coil, a single-layer
// slot and a short-pitched coil.
#pragma once

#include "winding/run.h"

namespace schemes {

// Steps 21-47.
void drawLegend(Run& run);

}  // namespace schemes
