#include "diagram/coil_segment.h"

#include <cstdint>
#include <optional>

#include "diagram/phase_tracer.h"

namespace schemes {

namespace {

using LineStyle = std::optional<std::uint16_t>;  // none: solid
constexpr LineStyle kSolid = std::nullopt;
constexpr LineStyle kDashed = 0xFF00;

constexpr int kLaterTextColour = 11;
constexpr float kArrowTipY = 135;
constexpr double kArrowDepth = 3;
constexpr double kConductorY = 340;
constexpr double kConductorRadius = 5;
constexpr double kCrossHalf = 2;
constexpr double kDotRadius = 1;

// One copy of a step's drawing. With the pole-pair parity it names, a
// falling segment takes the first style and any other the second; with any
// other parity the other way round.
struct Copy {
  double (*x)(Run&, float);  // pointX, or wrappedX for the copy further left
  float parity;
  LineStyle fallingStyle;
  LineStyle otherStyle;
  int firstStep;
};
constexpr Copy kPlainCopy{pointX, 1, kSolid, kDashed, 320};      // steps 320-333
constexpr Copy kWrappedCopy{wrappedX, 2, kDashed, kSolid, 360};  // steps 360-373

bool fallingStep(Run& run, float k) {
  return isFalling(run.read(run.m.traceLevel, k), run.read(run.m.traceLevel, double{k} + 1));
}

bool coilSideStep(Run& run, float k) {
  return isCoilSide(run.read(run.m.traceX, k), run.read(run.m.traceX, double{k} + 1));
}

LineStyle styleOf(Run& run, const Copy& c, float k) {
  const bool parityNamed = run.read(run.m.tracePairParity, k) == c.parity;
  return parityNamed == fallingStep(run, k) ? c.fallingStyle : c.otherStyle;
}

void line(Run& run, double x1, double y1, double x2, double y2, LineStyle style = kSolid) {
  run.console.drawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                       static_cast<float>(y2), static_cast<int>(run.m.phaseColour), style);
}

void circle(Run& run, double x, double y, double radius) {
  run.console.drawCircle(x, y, radius, static_cast<int>(run.m.phaseColour));
}

// Steps s to s + 13, s = firstStep:
//   s        the segment              s+2  it is a coil side
//   s+3      it runs up: s+4, s+5 the up arrow, s+6 the circle, s+7, s+8 the cross
//   otherwise: s+10, s+11 the down arrow, s+12 the circle, s+13 the dot
// The x positions are worked out afresh, unrounded, for every action.
void drawCopy(Run& run, const Copy& c, float k) {
  Console& con = run.console;
  const auto next = static_cast<float>(double{k} + 1);
  const int s = c.firstStep;
  line(run, c.x(run, k), pointY(run, k), c.x(run, next), pointY(run, next), styleOf(run, c, k));
  con.endStep(s);
  if (!coilSideStep(run, k)) return;
  con.endStep(s + 2);
  const auto x = [&] { return c.x(run, k); };
  const double tip = run.m.arrowTipY;
  const double tail = tip + kArrowDepth;
  // clang-format off
  if (fallingStep(run, k)) {
    con.endStep(s + 3);
    line(run, x() - kArrowDepth, tail, x(), tip);                  con.endStep(s + 4);
    line(run, x(), tip, x() + kArrowDepth, tail);                  con.endStep(s + 5);
    circle(run, x(), kConductorY, kConductorRadius);               con.endStep(s + 6);
    line(run, x() - kCrossHalf, kConductorY + kCrossHalf,
              x() + kCrossHalf, kConductorY - kCrossHalf);         con.endStep(s + 7);
    line(run, x() - kCrossHalf, kConductorY - kCrossHalf,
              x() + kCrossHalf, kConductorY + kCrossHalf);         con.endStep(s + 8);
  } else {
    line(run, x() - kArrowDepth, tip, x(), tail);                  con.endStep(s + 10);
    line(run, x(), tail, x() + kArrowDepth, tip);                  con.endStep(s + 11);
    circle(run, x(), kConductorY, kConductorRadius);               con.endStep(s + 12);
    circle(run, x(), kConductorY, kDotRadius);                     con.endStep(s + 13);
  }
  // clang-format on
}

}  // namespace

// Steps 312-373 of tracing step k.
void drawCoilSegment(Run& run, float k) {
  Console& con = run.console;
  // Text printed after this step (the next labels set their own colour; the
  // second slot numbering does not) comes out light cyan.
  // clang-format off
  con.setColour(kLaterTextColour);          con.endStep(312);
  run.m.arrowTipY = kArrowTipY;             con.endStep(314);
  // clang-format on
  drawCopy(run, kPlainCopy, k);
  if (isWrappedStep(run, k)) {
    con.endStep(359);
    drawCopy(run, kWrappedCopy, k);
  }
}

}  // namespace schemes
