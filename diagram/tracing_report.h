// Tells the run's trace observer, if it has one, about each tracing step of
// the current phase: when the step begins and, once drawn, what it drew.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/side_placement.h"
#include "diagram/traced_step.h"
#include "winding/run.h"

namespace schemes {

class TracingReport {
 public:
  // For the phase about to be traced (phase and bus levels set), whose step
  // loop runs k = 1 .. lastStep.
  TracingReport(Run& run, double lastStep);

  // After step k's key check and speed change, before its pause; for a
  // coil side, the side ahead too.
  void stepBegins(float k);
  // The tracer has just printed a terminal label.
  void labelPrinted(std::string_view label);
  // Step k's segment and marks are drawn.
  void stepDrawn(float k);

  // The number of passes of the step loop k = 1 .. lastStep.
  static int stepCount(double lastStep);

 private:
  TracedStep describe(float k) const;
  float slotOf(float x) const;
  float sideSlotBefore(int k) const;
  float sideSlotAfter(int k) const;
  bool coilSideAt(int k) const;
  int overallStep(float k) const;

  Run& run_;
  TraceObserver* observer_;
  int steps_;
  std::optional<SidePlacements> placements_;  // with an observer
  std::vector<std::string> labels_;
};

}  // namespace schemes
