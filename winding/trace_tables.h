// The path along which a phase is traced: x position, level and pole-pair
// parity of every trace point.
#pragma once

#include "winding/run.h"

namespace schemes {

// Steps 93-170: fills the trace tables and sideCount for phase 1.
void buildTraceTables(Run& run);

}  // namespace schemes
