// Where the diagram's slots stand. The tracing counts positions in x units
// of two slot pitches (slotPairWidth pixels) from the diagram's left edge
// (diagramLeft): x position u stands on slot 2u - 1. The slots are numbered
// 1 to Z round the stator; past slot Z the developed diagram begins again.
#pragma once

#include "winding/winding_model.h"

namespace schemes {

// Z as the tracing counts the slots: 2 halfSlotCount.
double lastSlotNumber(const WindingModel& m);

// The slot that x position u stands on, 2u - 1, counted on past slot Z
// where u lies beyond it.
double slotAtXPosition(double u);

// The slot that trace point x of phase `phase` stands on (the phase's
// offset added), counted on from slot 1 without going round the stator:
// above Z beyond the last slot.
double unwrappedSlotOf(const WindingModel& m, float x, double phase);

// The slot 1 .. Z that a slot counted on past Z lies in, round the stator
// as often as it takes; a slot up to Z as it is.
float wrappedSlot(const WindingModel& m, double unwrappedSlot);

// The slot (1 .. Z) whose slot line lies nearest to pixel column x, within
// half a slot pitch; 0 where there is none (left of slot 1, right of slot
// Z, or before the diagram's scale is known). For tapping a slot on the
// screen.
int slotAtPixelColumn(const WindingModel& m, double x);

}  // namespace schemes
