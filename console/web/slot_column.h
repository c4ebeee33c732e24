// The slot whose column of the diagram a point of the screen lies in, as
// the tracer places the slots (slot 2u - 1 at x position u): for tapping a
// slot on the screen.
#pragma once

#include "winding/winding_model.h"

namespace schemes {

// The slot (1 .. Z) whose slot line lies nearest to pixel column x, within
// half a slot pitch; 0 where there is none (left of slot 1, right of slot
// Z, or before the diagram's scale is known).
int slotAtColumn(const WindingModel& m, double x);

}  // namespace schemes
