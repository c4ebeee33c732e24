// What one tracing step drew, in winding terms, and the observer that a
// front-end sets on a Run (Run::setTraceObserver) to follow the tracing
// (captions, a winding table, a timeline of screens, the end of a run after
// a chosen step). Told from the same tables and tests that decide the
// drawing, so the words cannot disagree with the picture.
#pragma once

#include <string>
#include <vector>

namespace schemes {

enum class SegmentKind { kLead, kCoilSide, kEndConnectionAbove, kEndConnectionBelow, kBus };

// The rule of the tracing that places a coil side: how the path comes to it
// from the coil side before it, as the trace tables lay the path out and
// the tracer shifts the phases.
enum class SideRule {
  kNone,          // not a coil side
  kPhaseStart,    // phase U's first side, where the lead from U1 enters the winding
  kPhaseShift,    // the first side of V or W: the phase before's first side, 4q slots on
  kCoilPitch,     // over the end connection above the slots: the coil's other side, y1 slots on
  kNextCoil,      // under the end connection below the slots: the group's next coil, two
                  // slots on from the previous coil's first side
  kNextPolePair,  // through the connection between coil groups, when the groups alternate:
                  // the next pole pair's group, Z/p' slots on from the side before, traced
                  // the other way
  kNextPolePairSameWay,  // the same when the groups aid: the next pole pair's group, Z/p'
                         // slots on from the first side of the group before, traced the
                         // same way
};

// Where counting on from one slot to another went round the stator: on past
// the last slot (Z) to slot 1, or back past slot 1 to the last.
enum class SlotWrap { kNone, kPastLastSlot, kBeforeFirstSlot };

// How a coil side's slot follows from its rule: `slots` slots on from
// `fromSlot` (back towards slot 1 when `backwards`), going round the stator
// as `wrap` says. Phase U's first side counts from nothing (0 and 0).
struct SidePlacement {
  SideRule rule = SideRule::kNone;
  float fromSlot = 0;
  float slots = 0;
  bool backwards = false;
  SlotWrap wrap = SlotWrap::kNone;
  float lastSlot = 0;  // Z, as the tracing counts the slots (2 halfSlotCount)
};

// Slot numbers are those the diagram shows: x position u of phase f stands
// on slot 2(u + 2(f - 1)q) - 1, and a slot beyond the last (above Z) is
// named by the slot its wrapped copy stands on (Z less). With parameters
// that are not whole they are numbers that need not be whole.
struct TracedStep {
  int phase;         // 1, 2, 3 (U, V, W)
  int stepInPhase;   // k, 1 .. stepsInPhase
  int stepsInPhase;  // the phase's number of tracing steps (Z - 2 for a whole Z)
  int overallStep;   // 1, 2, ... counted across the three phases
  SegmentKind kind;
  bool upwards;  // the segment runs up the screen; for a coil side: the cross mark, else the dot
  float slot;    // coil side: its slot (0 for the other kinds)
  // The slots of the coil sides the segment joins: the nearest coil side
  // before and after it in the phase, or the terminal's position at an end
  // that has none. A coil side has its own slot in both.
  float fromSlot;
  float toSlot;
  std::vector<std::string> labels;  // terminal labels printed during this step ("U1"), in order
  // A coil side: its number in the phase's tracing order (1 ..), the
  // phase's number of coil sides, and the rule that places it. 0, 0 and
  // kNone for the other kinds, and for steps beyond the trace tables.
  int side = 0;
  int sides = 0;
  SidePlacement placement;
};

// Every call comes from the program thread, inside the tracing step. An
// observer may read the console and act on it as the window's side does
// (pause the program, skip its delays), and may end the run: a call of
// Console::endProgram unwinds the program from inside the step, as at the
// end prompt, so nothing of the step after the call is drawn. It must not
// draw or change the run's quantities: the run goes on from what it drew.
class TraceObserver {
 public:
  virtual ~TraceObserver() = default;
  // After the step's key check, before its pause; stepDelay as the tracer
  // holds it now (seconds).
  virtual void stepBegins(int /*phase*/, int /*stepInPhase*/, int /*overallStep*/,
                          float /*stepDelay*/) {}
  // Right after stepBegins, when the step draws a coil side: what stepDrawn
  // will tell of it, its labels apart. Nothing of the step is drawn yet.
  virtual void coilSideAhead(const TracedStep& /*side*/) {}
  // After the step's segment and marks are drawn (the screen now shows the step).
  virtual void stepDrawn(const TracedStep& /*step*/) {}
};

}  // namespace schemes
