/*
 * Writes the bus entries of traceLevel junction by junction, the parity of the junction number
 * choosing between two sets of levels.
 */
#include "winding/bus_levels.h"

namespace schemes {

void writeBusLevels(Run& run, const BusLevels& levels) {
  Console& con = run.console;
  WindingModel& m = run.m;
  float i = 0;
  countedLoop(con, levels.loopStep, i, 1, double{m.polePairs} - 1, [&] {
    const std::array<BusStore, 3>* bus = &levels.odd;
    if (isEven(i)) {
      con.endStep(levels.evenStep);
      bus = &levels.even;
    }
    // With halfSlotCount 12 and polePairs 2, junction 1 gives b = 12, so entries 11, 12 and 13 are
    // written.
    const double b = (double{i} + double{i}) * double{m.halfSlotCount} / double{m.polePairs};
    // clang-format off
    run.store(m.traceLevel, b - 1, (*bus)[0].level);  con.endStep((*bus)[0].step);
    run.store(m.traceLevel, b, (*bus)[1].level);      con.endStep((*bus)[1].step);
    run.store(m.traceLevel, b + 1, (*bus)[2].level);  con.endStep((*bus)[2].step);
    // clang-format on
  });
}

}  // namespace schemes
