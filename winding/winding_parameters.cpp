#include "winding/winding_parameters.h"

#include <cmath>
#include <string>

#include "console/number_format.h"
#include "winding/screen_colours.h"

namespace schemes {

namespace {

// A typed number; closing the window during the entry ends the program.
void readParameter(Console& con, float& target) {
  con.readNumber(target);
  if (con.stopRequested()) con.endProgram();
}

// A value as the program prints numbers (with its trailing space), then the
// line break that ends the display.
void printValueAndBreak(Console& con, float value) {
  con.printText(formatNumber(value) + " ", false);
  con.printText("", true);
}

// The doubled value is single precision like every other result: a value
// beyond the float range shows as infinity.
float doubled(float value) {
  return static_cast<float>(double{value} * 2);
}

}  // namespace

void readWindingParameters(Run& run) {
  Console& con = run.console;
  WindingModel& m = run.m;

  // clang-format off
  // The three prompts, each followed by its entry.
  con.setColour(14, kBackgroundDarkBlue);  con.endStep(50);
  con.locate(3, 7);                        con.endStep(52);
  con.printText(" Z=", false);
  readParameter(con, m.slotCount);         con.endStep(53);
  con.locate(3, 22);                       con.endStep(55);
  con.printText(" p'=", false);
  readParameter(con, m.polePairs);         con.endStep(56);
  con.locate(3, 37);                       con.endStep(58);
  con.printText(" y1=", false);
  readParameter(con, m.coilPitchInput);    con.endStep(59);

  // What the diagram and the trace tables are sized by; each formula as
  // written, evaluated in double and rounded once.
  m.halfSlotCount = static_cast<float>(double{m.slotCount} / 2);                   con.endStep(62);
  m.phaseCount = 3;                                                                con.endStep(63);
  m.polePitch = static_cast<float>(double{m.halfSlotCount} / double{m.polePairs});  con.endStep(64);
  m.pitchRatio = static_cast<float>(double{m.coilPitchInput} /
                                    (double{m.polePitch} + double{m.polePitch}));  con.endStep(65);
  m.slotsPerPolePhase = static_cast<float>(double{m.polePitch} / double{m.phaseCount});
                                                                                   con.endStep(66);
  m.polePairLoopBound = m.polePairs;                                               con.endStep(67);
  m.numberColumnStep = static_cast<float>(std::floor(72 / double{m.slotCount}));   con.endStep(68);
  m.slotPairWidth = static_cast<float>(580 / double{m.halfSlotCount});             con.endStep(69);
  m.diagramLeft = static_cast<float>(20 - double{m.slotPairWidth} / 2);            con.endStep(70);
  m.levelHeight = 60;                                                              con.endStep(71);
  m.coilSpan = static_cast<float>(double{m.polePitch} * double{m.pitchRatio});     con.endStep(72);
  m.coilSpanLess1 = static_cast<float>(double{m.coilSpan} - 1);                    con.endStep(73);

  // y1, z and m on row 3; the y1 display writes over the prompt and entry.
  con.setColour(14, kBackgroundDarkBlue);  con.endStep(75);
  con.locate(3, 37);                       con.endStep(76);
  con.printText(" y1=", false);
  con.advanceToPrintZone();
  printValueAndBreak(con, doubled(m.coilSpan));           con.endStep(77);
  con.setColour(11, kBackgroundDarkBlue);  con.endStep(79);
  con.locate(3, 52);                       con.endStep(82);
  con.printText(" z=", false);
  printValueAndBreak(con, doubled(m.polePitch));          con.endStep(83);
  con.locate(3, 67);                       con.endStep(85);
  con.printText(" m = ", false);
  printValueAndBreak(con, doubled(m.slotsPerPolePhase));  con.endStep(86);

  m.stepDelay = 1;                         con.endStep(88);
  // clang-format on
}

}  // namespace schemes
