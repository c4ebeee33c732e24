// The three typed parameters, the quantities derived from them and their
// display on text row 3.
#pragma once

#include "winding/run.h"

namespace schemes {

// Steps 50-88: asks for Z, p' and y1, derives the diagram's quantities,
// shows y1, z and m, and sets the initial step delay.
void readWindingParameters(Run& run);

}  // namespace schemes
