/*
 * Sets one phase's colour and moves its buses to their own levels by overwriting traceLevel in
 * place. buildTraceTables has to run first, as it stores phase 1's levels.
 */
#include "winding/phase_bus_levels.h"

#include "winding/bus_levels.h"

namespace schemes {

void setPhaseBusLevels(Run& run, float phase) {
  Console& con = run.console;
  WindingModel& m = run.m;

  // Phase 1 keeps the buses that the trace tables were built with.
  // clang-format off
  if (phase == 1) {
    con.endStep(203);
    m.phaseColour = 15;  con.endStep(204);
  }
  if (phase == 2) {
    con.endStep(207);
    m.phaseColour = 12;  con.endStep(208);
    // Both levels lie 0.3 further down than phase 1's 4.3 and 4.2.
    writeBusLevels(run, {.loopStep = 209, .evenStep = 210,
                         .even = {{{4.599f, 211}, {4.6f, 212}, {4.601f, 213}}},
                         .odd = {{{4.499f, 215}, {4.5f, 216}, {4.501f, 217}}}});
  }
  if (phase == 3) {
    con.endStep(221);
    m.phaseColour = 9;   con.endStep(222);
    // Even the lowest, 4.901, stays above the leads at 5.2, so isBusLevel holds.
    writeBusLevels(run, {.loopStep = 223, .evenStep = 224,
                         .even = {{{4.899f, 225}, {4.9f, 226}, {4.901f, 227}}},
                         .odd = {{{4.799f, 229}, {4.8f, 230}, {4.801f, 231}}}});
  }
  // clang-format on
}

}  // namespace schemes
