// The page's Step button: a program paused during the tracing draws exactly
// one more tracing step at once and holds again. It goes on with its delays
// skipped, and once that step is drawn it skips no more and is paused again,
// to hold at its next step boundary.
#pragma once

#include "console/console.h"
#include "diagram/traced_step.h"

namespace schemes {

class SingleStep : public TraceObserver {
 public:
  explicit SingleStep(Console& console) : console_(console) {}

  // Lets a paused program draw its next tracing step; false (and nothing
  // done) when it is not paused.
  bool start();

  void stepDrawn(const TracedStep& step) override;

 private:
  Console& console_;
  bool stepping_ = false;
};

}  // namespace schemes
