#include "console/web/single_step.h"

namespace schemes {

bool SingleStep::start() {
  if (!console_.paused()) return false;
  stepping_ = true;
  console_.setDelaysSkipped(true);
  console_.windowPausePressed();  // resumes
  return true;
}

void SingleStep::stepDrawn(const TracedStep&) {
  if (!stepping_) return;
  stepping_ = false;
  console_.setDelaysSkipped(false);
  // Paused already when the user pressed Pause during the step.
  if (!console_.paused()) console_.windowPausePressed();
}

}  // namespace schemes
