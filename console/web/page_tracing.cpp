#include "console/web/page_tracing.h"

#include <emscripten.h>

#include <string>

#include "console/number_format.h"

namespace schemes {

namespace {

// clang-format off
EM_JS(void, pageNumberEntered, (const char* text, int length), {
  window.schemesPage.numberEntered(UTF8ToString(text, length));
});
EM_JS(void, pageStepBegins, (int phase, int step, int overall, float delaySeconds), {
  window.schemesPage.stepBegins(phase, step, overall, delaySeconds);
});
// `labels` are the step's terminal labels, each followed by a space.
EM_JS(void, pageStepDrawn,
      (int phase, int step, int steps, int overall, const char* kind, int upwards,
       const char* slot, const char* from, const char* to, const char* labels), {
  window.schemesPage.stepDrawn({
    phase: phase, step: step, steps: steps, overall: overall, kind: UTF8ToString(kind),
    upwards: upwards !== 0, slot: UTF8ToString(slot), from: UTF8ToString(from),
    to: UTF8ToString(to), labels: UTF8ToString(labels).split(' ').filter(function (l) { return l; }),
  });
});
// clang-format on

const char* kindName(SegmentKind kind) {
  switch (kind) {
    case SegmentKind::kLead:
      return "lead";
    case SegmentKind::kCoilSide:
      return "coilSide";
    case SegmentKind::kEndConnectionAbove:
      return "endConnectionAbove";
    case SegmentKind::kEndConnectionBelow:
      return "endConnectionBelow";
    case SegmentKind::kBus:
      return "bus";
  }
  return "";
}

// A slot number as the program prints numbers, without the leading space
// it puts before a number that is not negative.
std::string slotText(float slot) {
  std::string text = formatNumber(slot);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

void PageTracing::stepBegins(int phase, int stepInPhase, int overallStep, float stepDelay) {
  pageStepBegins(phase, stepInPhase, overallStep, stepDelay);
}

void PageTracing::stepDrawn(const TracedStep& step) {
  std::string labels;
  for (const std::string& label : step.labels) labels += label + ' ';
  pageStepDrawn(step.phase, step.stepInPhase, step.stepsInPhase, step.overallStep,
                kindName(step.kind), step.upwards ? 1 : 0, slotText(step.slot).c_str(),
                slotText(step.fromSlot).c_str(), slotText(step.toSlot).c_str(), labels.c_str());
}

void tellPageNumberEntered(std::string_view text) {
  pageNumberEntered(text.data(), static_cast<int>(text.size()));
}

}  // namespace schemes
