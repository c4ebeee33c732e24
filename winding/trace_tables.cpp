#include "winding/trace_tables.h"

#include <cmath>

#include "winding/bus_levels.h"
#include "winding/trace_levels.h"

namespace schemes {

namespace {

// Step 1: the level profile, period 6 in the point number: 4 (bottom
// apex), 3.25, 1.75 (a slot), 1 (top apex), 1.75, 3.25. The angle is kept
// in single precision, so the stored levels may miss these in the last bits.
void fillLevelProfile(Run& run) {
  Console& con = run.console;
  WindingModel& m = run.m;
  float t = 0;
  float angle = 0;
  // clang-format off
  countedLoop(con, 93, t, 1, double{m.halfSlotCount} + double{m.halfSlotCount}, [&] {
    angle = static_cast<float>((double{t} - 1) * 3.141592654 / 3);    con.endStep(94);
    run.store(m.traceLevel, double{t} - 1,
              std::cos(double{angle}) * kProfileSwing + kSlotMiddleLevel);
                                                                      con.endStep(95);
  });
  // clang-format on
}

// Steps 2 and 3: the buses of phase 1 between the pole pairs, then the two
// leads, which win over a bus on the same point.
void setPhaseOneBusAndLeadLevels(Run& run) {
  Console& con = run.console;
  WindingModel& m = run.m;
  // clang-format off
  writeBusLevels(run, {.loopStep = 99, .evenStep = 100,
                       .even = {{{4.299f, 101}, {4.3f, 102}, {4.301f, 103}}},
                       .odd = {{{4.199f, 105}, {4.2f, 106}, {4.201f, 107}}}});
  run.store(m.traceLevel, 1, kLeadLevel);                             con.endStep(110);
  run.store(m.traceLevel, double{m.halfSlotCount} + double{m.halfSlotCount} - 1, kLeadLevel);
                                                                      con.endStep(111);
  // clang-format on
}

// Step 4: the coil sides of phase 1, pole pair by pole pair. Each pass
// counts one more side and places the side after it: a coil's second side
// coilSpan further on, the next coil's first side coilSpanLess1 back. When
// the groups alternate, the sides of an even-numbered pole pair are traced
// in reverse; when they aid, in laying order like the others, through the
// same steps.
void layCoilSides(Run& run) {
  Console& con = run.console;
  WindingModel& m = run.m;
  const double h = m.halfSlotCount;
  const double p = m.polePairs;
  const double q = m.slotsPerPolePhase;
  const double s = m.coilSpan;
  const double s1 = m.coilSpanLess1;
  auto next = [&] { return double{m.sideCount} + 1; };  // the side after the last one counted
  const bool reversed = m.groupConnection == GroupConnection::kAlternate;
  // The parity says which way a side is traced, and the dashes follow it: a
  // group traced in laying order keeps parity 1, so that in every group each
  // coil's left side is the solid one, as in the alternating drawing.
  const double evenParity = reversed ? 2 : 1;
  float j = 0;
  float a = 0;
  float d = 0;
  // clang-format off
  countedLoop(con, 116, j, 1, m.polePairLoopBound, [&] {
    const double start = (double{j} - 1) * h / p + 1;
    run.store(m.laidSideX, next(), start);                            con.endStep(117);
    run.store(m.tracedSideX, next(), start);                          con.endStep(118);
    if (isEven(j)) {
      con.endStep(119);
      const auto first = static_cast<float>(next());                  con.endStep(120);
      countedLoop(con, 121, a, 1, q + q, [&] {
        m.sideCount = static_cast<float>(next());                     con.endStep(122);
        if (isEven(a)) {
          con.endStep(123);
          run.store(m.laidSideX, next(), run.read(m.laidSideX, m.sideCount) - s1);
                                                                      con.endStep(124);
          run.store(m.sidePairParity, m.sideCount, evenParity);       con.endStep(125);
        } else {
          run.store(m.laidSideX, next(), run.read(m.laidSideX, m.sideCount) + s);
                                                                      con.endStep(127);
          run.store(m.sidePairParity, m.sideCount, evenParity);       con.endStep(128);
        }
      });
      countedLoop(con, 131, d, 1, q + q, [&] {
        const double laid = reversed ? double{first} + (q + q) - double{d}
                                     : double{first} + double{d} - 1;
        run.store(m.tracedSideX, double{first} + double{d} - 1, run.read(m.laidSideX, laid));
                                                                      con.endStep(132);
      });
    } else {
      countedLoop(con, 135, a, 1, q + q, [&] {
        m.sideCount = static_cast<float>(next());                     con.endStep(137);
        if (isEven(a)) {
          con.endStep(138);
          run.store(m.laidSideX, next(), run.read(m.laidSideX, m.sideCount) - s1);
                                                                      con.endStep(139);
          run.store(m.tracedSideX, next(), run.read(m.laidSideX, next()));
                                                                      con.endStep(140);
          run.store(m.sidePairParity, m.sideCount, 1);                con.endStep(141);
        } else {
          run.store(m.laidSideX, next(), run.read(m.laidSideX, m.sideCount) + s);
                                                                      con.endStep(143);
          run.store(m.tracedSideX, next(), run.read(m.laidSideX, next()));
                                                                      con.endStep(144);
          run.store(m.sidePairParity, m.sideCount, 1);                con.endStep(145);
        }
      });
    }
  });
  // clang-format on
}

// Step 5: the sides in tracing order.
void copySides(Run& run) {
  Console& con = run.console;
  WindingModel& m = run.m;
  float c = 0;
  // clang-format off
  countedLoop(con, 150, c, 1, m.sideCount, [&] {
    run.store(m.sideX, c, run.read(m.tracedSideX, c));                con.endStep(151);
  });
  // clang-format on
}

// Step 6: three points per coil side, the side's two ends and the apex of
// the end connection to the next side. An apex takes the parity of the side
// before it.
void placeTracePoints(Run& run) {
  Console& con = run.console;
  WindingModel& m = run.m;
  // clang-format off
  float n = 1;                                                        con.endStep(155);
  float k = 0;
  countedLoop(con, 156, k, 1, double{m.halfSlotCount} + double{m.halfSlotCount} - 1, [&] {
    if (hasRemainder3(k, 1)) {
      con.endStep(157);
      run.store(m.traceX, k, run.read(m.sideX, n));                   con.endStep(159);
      run.store(m.tracePairParity, k, run.read(m.sidePairParity, n)); con.endStep(160);
    }
    if (hasRemainder3(k, 2)) {
      con.endStep(162);
      run.store(m.traceX, k, run.read(m.sideX, n));                   con.endStep(164);
      run.store(m.tracePairParity, k, run.read(m.sidePairParity, n)); con.endStep(165);
    }
    if (hasRemainder3(k, 0)) {
      con.endStep(167);
      run.store(m.traceX, k,
                (double{run.read(m.sideX, n)} + double{run.read(m.sideX, double{n} + 1)}) / 2);
                                                                      con.endStep(168);
      run.store(m.tracePairParity, k, run.read(m.sidePairParity, n)); con.endStep(169);
      n = static_cast<float>(double{n} + 1);                          con.endStep(170);
    }
  });
  // clang-format on
}

}  // namespace

void buildTraceTables(Run& run) {
  fillLevelProfile(run);             // 93-95
  setPhaseOneBusAndLeadLevels(run);  // 99-111
  layCoilSides(run);                 // 116-145
  copySides(run);                    // 150-151
  placeTracePoints(run);             // 155-170
}

}  // namespace schemes
