// The practice's questions: before each coil side is drawn, the page is
// told where the side goes and which rule of the tracing places it, and it
// may hold the program there, as a pause holds it, until the student has
// answered (answered()). The page decides which sides it asks for.
#pragma once

#include "console/console.h"
#include "diagram/traced_step.h"

namespace schemes {

class PracticeQuestions : public TraceObserver {
 public:
  explicit PracticeQuestions(Console& console) : console_(console) {}

  void coilSideAhead(const TracedStep& side) override;

  // The student has answered: the side is drawn.
  void answered() { console_.windowHold(false); }

 private:
  Console& console_;
};

}  // namespace schemes
