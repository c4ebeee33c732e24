#include "flow/run_sequence.h"

#include "diagram/phase_tracer.h"
#include "diagram/slot_grid.h"
#include "flow/legend.h"
#include "winding/phase_bus_levels.h"
#include "winding/screen_colours.h"
#include "winding/trace_tables.h"
#include "winding/winding_parameters.h"

namespace schemes {

namespace {

// Clears what the phases drew outside the first and the last pole-pair
// line, below the header, and erases the speed hint.
void finish(Run& run) {
  Console& con = run.console;
  const WindingModel& m = run.m;
  const double leftMargin = double{m.diagramLeft} + 0.75 * double{m.slotPairWidth} - 1;
  const double rightMargin =
      double{m.diagramLeft} + (double{m.halfSlotCount} + 0.75) * double{m.slotPairWidth} + 1;
  // clang-format off
  con.setViewport(0, 30, leftMargin, 349);                    con.endStep(424);
  con.clearViewport();                                        con.endStep(425);
  con.setViewport(rightMargin, 30, 639, 349);                 con.endStep(426);
  con.clearViewport();                                        con.endStep(427);
  con.setViewport(0, 0, 639, 349);                            con.endStep(428);
  con.locate(2, 8);                                           con.endStep(434);
  con.printText(std::string(kSpeedHint.size(), ' '), true);   con.endStep(435);
  // clang-format on
}

}  // namespace

void runSequence(Run& run) {
  Console& con = run.console;
  WindingModel& m = run.m;

  // clang-format off
  con.setScreenMode(9);                        con.endStep(1);
  con.setResizeMode();                         con.endStep(4);
  /* the tables exist from the start */        con.endStep(6);
  con.setWindowTitle(kWindowTitle);            con.endStep(7);
  con.locate(1, 1);                            con.endStep(10);
  con.setColour(3, kBackgroundDarkBlue);       con.endStep(11);
  con.printText(kCreditLine, true);            con.endStep(12);
  con.setColour(14, kBackgroundDarkBlue);      con.endStep(14);
  con.locate(2, 8);                            con.endStep(15);
  con.printText(kSpeedHint, true);             con.endStep(16);
  con.setColour(15, kBackgroundDarkBlue);      con.endStep(18);

  drawLegend(run);              // 21-47
  readWindingParameters(run);   // 50-88
  buildTraceTables(run);        // 93-170
  printSlotNumbers(run, 176);   // 176-186
  drawSlotGrid(run);            // 191-198
  countedLoop(con, 202, m.phase, 1, 3, [&] {
    setPhaseBusLevels(run, m.phase);  // 203-231
    tracePhase(run);                  // 237-373
  });
  printSlotNumbers(run, 408);   // 408-418
  finish(run);                  // 424-435
  // clang-format on

  // Wait for a key; it is consumed and has no other effect.
  for (;;) {
    const std::string key = con.pollKey();
    con.endStep(438);
    if (!key.empty()) break;
    con.pauseBeforeNextPoll();
  }
  con.waitKeyAndEnd();  // 439
}

void runProgram(Run& run) {
  try {
    runSequence(run);
  } catch (const ProgramEnded&) {
    // The program has ended: nothing more runs on this thread.
  }
}

}  // namespace schemes
