// Traces one phase step by step: the speed keys, the pause, the terminals
// with their labels, and one coil segment per step.
#pragma once

#include "winding/run.h"

namespace schemes {

// Steps 237-373 for the current phase.
void tracePhase(Run& run);

// How far the current phase is shifted to the right of phase 1, in x units
// (two slot pitches): 2 (phase - 1) slotsPerPolePhase, so each phase starts
// 4 slotsPerPolePhase slots after the one before.
double phaseOffset(const WindingModel& m);
// The same for any phase number.
double phaseOffsetOf(const WindingModel& m, double phase);

// Where trace point i of the current phase lies on the screen, in pixels.
// Table subscripts follow the run's rules (error 9 above 1000).
double pointX(Run& run, float i);
double pointY(Run& run, float i);
// The same point one diagram width (580 pixels) further left.
double wrappedX(Run& run, float i);
// Whether step k of the current phase is drawn a second time, one diagram
// width further left.
bool isWrappedStep(Run& run, float k);

}  // namespace schemes
