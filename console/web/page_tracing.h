// Tells the page what the run does, as the program tells it: each number
// entry's text at Enter, and each tracing step as it begins and once it is
// drawn (window.schemesPage.numberEntered, stepBegins, stepDrawn). From it
// the page writes its caption and winding table.
#pragma once

#include <string>
#include <string_view>

#include "diagram/traced_step.h"

namespace schemes {

class PageTracing : public TraceObserver {
 public:
  void stepBegins(int phase, int stepInPhase, int overallStep, float stepDelay) override;
  void stepDrawn(const TracedStep& step) override;
};

// A number as the program writes it, without the leading space it puts
// before a number that is not negative: a slot as the page says it.
std::string pageNumberText(float value);

// A number entry ended with Enter; `text` is the entry as typed.
void tellPageNumberEntered(std::string_view text);

}  // namespace schemes
