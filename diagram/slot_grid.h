// The diagram's background: slot numbers, dotted slot lines and the
// patterned lines between pole pairs.
#pragma once

#include "winding/run.h"

namespace schemes {

// Prints the slot numbers on rows 12 and 13 when there are fewer than 50
// slots; firstStep is the step number of its first action (176 or 408).
void printSlotNumbers(Run& run, int firstStep);

// Steps 191-198: the slot lines, then the pole-pair lines.
void drawSlotGrid(Run& run);

}  // namespace schemes
