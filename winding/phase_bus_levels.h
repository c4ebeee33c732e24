// Per-phase set-up: the phase's colour and the levels of its buses.
#pragma once

#include "winding/run.h"

namespace schemes {

// Steps 203-231: sets phaseColour (15, 12, 9) and, for phases 2 and 3,
// rewrites the bus entries of traceLevel.
void setPhaseBusLevels(Run& run, float phase);

}  // namespace schemes
