#include "console/web/tracing_timeline.h"

namespace schemes {

TracingTimeline::TracingTimeline(const Console& console, bool recording)
    : console_(console), recording_(recording) {}

void TracingTimeline::stepBegins(int, int, int overallStep, float) {
  if (!recording_ || overallStep != 1) return;
  screens_.clear();
  screens_.record(console_.screenImage(), console_.palette());
}

void TracingTimeline::stepDrawn(const TracedStep& step) {
  // A position for every step, in order: the record's position N is step N.
  if (recording_ && screens_.size() == static_cast<std::size_t>(step.overallStep)) {
    screens_.record(console_.screenImage(), console_.palette());
  }
}

}  // namespace schemes
