#include "diagram/tracing_report.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "diagram/coil_segment.h"
#include "diagram/slot_geometry.h"

namespace schemes {

TracingReport::TracingReport(Run& run, double lastStep)
    : run_(run), observer_(run.traceObserver()), steps_(stepCount(lastStep)) {
  if (observer_) placements_.emplace(run, steps_);
}

int TracingReport::stepCount(double lastStep) {
  const auto last = static_cast<float>(lastStep);
  if (!(last >= 1)) return 0;
  return static_cast<int>(std::min(std::floor(double{last}), kLastCountedValue));
}

int TracingReport::overallStep(float k) const {
  return (static_cast<int>(run_.m.phase) - 1) * steps_ + static_cast<int>(k);
}

void TracingReport::stepBegins(float k) {
  if (!observer_) return;
  labels_.clear();
  observer_->stepBegins(static_cast<int>(run_.m.phase), static_cast<int>(k), overallStep(k),
                        run_.m.stepDelay);
  if (placements_->sideAt(static_cast<int>(k)) > 0) observer_->coilSideAhead(describe(k));
}

void TracingReport::labelPrinted(std::string_view label) {
  if (observer_) labels_.emplace_back(label);
}

void TracingReport::stepDrawn(float k) {
  if (!observer_) return;
  TracedStep step = describe(k);
  step.labels = std::move(labels_);
  labels_.clear();
  observer_->stepDrawn(step);
}

// The slot that x position `x` of the current phase stands on. Beyond the
// last slot the developed diagram begins again: a side there lies in the
// slot its wrapped copy stands in, counted round the stator as often as it
// takes (a phase shifted by more than one diagram width wraps twice).
float TracingReport::slotOf(float x) const {
  return wrappedSlot(run_.m, unwrappedSlotOf(run_.m, x, run_.m.phase));
}

bool TracingReport::coilSideAt(int k) const {
  return isCoilSide(run_.peek(run_.m.traceX, k), run_.peek(run_.m.traceX, k + 1));
}

float TracingReport::sideSlotBefore(int k) const {
  for (int j = k - 1; j >= 1; --j) {
    if (coilSideAt(j)) return slotOf(run_.peek(run_.m.traceX, j));
  }
  return slotOf(run_.peek(run_.m.traceX, 1));  // the start terminal
}

float TracingReport::sideSlotAfter(int k) const {
  for (int j = k + 1; j <= steps_; ++j) {
    if (coilSideAt(j)) return slotOf(run_.peek(run_.m.traceX, j));
  }
  return slotOf(run_.peek(run_.m.traceX, steps_ + 1));  // the end terminal
}

// Read from the tables as the step drew them; reading raises no error here
// (where the drawing's read raised error 9, it used entry 0, and so does this).
TracedStep TracingReport::describe(float k) const {
  const WindingModel& m = run_.m;
  const int point = static_cast<int>(k);
  const float x = run_.peek(m.traceX, point);
  const float level = run_.peek(m.traceLevel, point);
  const float nextLevel = run_.peek(m.traceLevel, point + 1);

  TracedStep step{};
  step.phase = static_cast<int>(m.phase);
  step.stepInPhase = point;
  step.stepsInPhase = steps_;
  step.overallStep = overallStep(k);
  step.upwards = isFalling(level, nextLevel);
  if (coilSideAt(point)) {
    step.kind = SegmentKind::kCoilSide;
    step.slot = step.fromSlot = step.toSlot = slotOf(x);
    step.side = placements_->sideAt(point);
    if (step.side > 0) step.sides = placements_->count();
    step.placement = placements_->placementAt(point);
    return step;
  }
  step.kind = connectionKind(level, nextLevel);
  step.fromSlot = sideSlotBefore(point);
  step.toSlot = sideSlotAfter(point);
  return step;
}

}  // namespace schemes
