#include "diagram/phase_tracer.h"

#include <string_view>

#include "diagram/coil_segment.h"
#include "diagram/tracing_report.h"

namespace schemes {

namespace {

constexpr double kTerminalRadius = 3;
constexpr float kLastLabelColumn = 77;  // a two-letter label still ends by column 80

enum class Label { kNone, kStart, kEnd };

struct PhaseLabels {
  int colour;
  std::string_view start;
  std::string_view end;
};
constexpr PhaseLabels kPhaseLabels[] = {{15, "U1", "U2"}, {12, "V1", "V2"}, {9, "W1", "W2"}};

// Pixel x of the current phase's x-unit 0: diagramLeft plus the phase's
// offset, rounded once.
float phaseOrigin(const WindingModel& m) {
  return static_cast<float>(double{m.diagramLeft} + phaseOffset(m) * double{m.slotPairWidth});
}

// A terminal marker: where it stands and the step numbers of its actions.
struct Terminal {
  double (*x)(Run&, float);  // pointX, or wrappedX for the copy further left
  float point;
  Label label;
  int firstStep;
};

// Steps s to s + 13, s = firstStep:
//   s       circle
//   s+1     labelColumn           s+2  labelRow
//   s+3     the label fits        s+4  locate
//   s+5..7  colour 15: test, setColour, print
//   s+8..10 colour 12: the same   s+11..13  colour 9: the same
// The position is worked out afresh, unrounded, for every action.
void markTerminal(Run& run, const Terminal& t, TracingReport& report) {
  Console& con = run.console;
  WindingModel& m = run.m;
  const int s = t.firstStep;
  con.drawCircle(t.x(run, t.point), pointY(run, t.point), kTerminalRadius,
                 static_cast<int>(m.phaseColour));
  con.endStep(s);
  if (t.label == Label::kNone) return;
  run.store(m.labelColumn, con.roundToInt16(t.x(run, t.point) * 79 / 640));
  con.endStep(s + 1);
  run.store(m.labelRow, con.roundToInt16(pointY(run, t.point) * 24 / 340));
  con.endStep(s + 2);
  if (m.labelColumn <= 0 || m.labelColumn > kLastLabelColumn) return;
  con.endStep(s + 3);
  con.locate(m.labelRow, double{m.labelColumn} + 2);
  con.endStep(s + 4);
  int step = s + 5;
  for (const PhaseLabels& labels : kPhaseLabels) {
    if (m.phaseColour == static_cast<float>(labels.colour)) {
      con.endStep(step);
      con.setColour(labels.colour);
      con.endStep(step + 1);
      const std::string_view text = t.label == Label::kStart ? labels.start : labels.end;
      con.printText(text, false);
      con.printText("", true);
      report.labelPrinted(text);
      con.endStep(step + 2);
    }
    step += 3;
  }
}

}  // namespace

double phaseOffset(const WindingModel& m) {
  return phaseOffsetOf(m, m.phase);
}

double phaseOffsetOf(const WindingModel& m, double phase) {
  return 2 * (phase - 1) * double{m.slotsPerPolePhase};
}

double pointX(Run& run, float i) {
  return double{run.read(run.m.traceX, i)} * double{run.m.slotPairWidth} +
         double{phaseOrigin(run.m)};
}

double pointY(Run& run, float i) {
  return double{run.read(run.m.traceLevel, i)} * double{run.m.levelHeight};
}

double wrappedX(Run& run, float i) {
  const WindingModel& m = run.m;
  return (double{run.read(m.traceX, i)} - double{m.halfSlotCount}) * double{m.slotPairWidth} +
         double{phaseOrigin(m)};
}

// Only the step's first point counts, diagramLeft takes no part, and a point
// exactly at the limit is not wrapped.
bool isWrappedStep(Run& run, float k) {
  const WindingModel& m = run.m;
  const double w = m.slotPairWidth;
  const auto phasePart = static_cast<float>(phaseOffset(m) * w);
  const double limit = (double{m.halfSlotCount} - double{m.polePitch}) * w;
  return double{run.read(m.traceX, k)} * w + double{phasePart} > limit;
}

// Steps 237-309, then the coil segment of each step (312-373).
void tracePhase(Run& run) {
  Console& con = run.console;
  WindingModel& m = run.m;
  const double h = m.halfSlotCount;
  const double lastStep = h + h - 2;
  TracingReport report(run, lastStep);
  float k = 0;
  countedLoop(con, 237, k, 1, lastStep, [&] {
    // clang-format off
    m.lastKey = con.pollKey();                  con.endStep(240);
    if (m.lastKey == "-") {
      m.stepDelay = static_cast<float>(double{m.stepDelay} * 2);
      con.endStep(241);
    }
    if (m.lastKey == "+") {
      m.stepDelay = static_cast<float>(double{m.stepDelay} / 2);
      con.endStep(242);
    }
    report.stepBegins(k);
    con.delaySeconds(double{m.stepDelay});     con.endStep(244);
    // clang-format on

    const bool first = k == 1;
    const bool last = double{k} == lastStep;
    const auto end = static_cast<float>(double{k} + 1);
    if (first) {
      con.endStep(249);
      markTerminal(run, {pointX, 1, Label::kStart, 250}, report);  // 250-263
    }
    if (last) {
      con.endStep(267);
      markTerminal(run, {pointX, end, Label::kEnd, 268}, report);  // 268-281
    }
    if (isWrappedStep(run, k)) {
      con.endStep(287);
      if (first) {
        con.endStep(288);
        markTerminal(run, {wrappedX, 1, Label::kNone, 289}, report);  // 289
      }
      if (last) {
        con.endStep(290);
        markTerminal(run, {wrappedX, end, Label::kEnd, 291}, report);  // 291-304
      }
    }
    drawCoilSegment(run, k);
    report.stepDrawn(k);
  });
}

}  // namespace schemes
