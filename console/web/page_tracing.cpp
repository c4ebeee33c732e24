#include "console/web/page_tracing.h"

#include <emscripten.h>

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
// `kind` indexes the names below (SegmentKind's order); a coil side's slot
// stands for `from` and `to` too; `labels` are the step's terminal labels,
// each followed by a space, or null for none.
EM_JS(void, pageStepDrawn,
      (int phase, int step, int steps, int overall, int kind, int upwards,
       const char* slot, const char* from, const char* to, const char* labels), {
  var kindName = ['lead', 'coilSide', 'endConnectionAbove', 'endConnectionBelow', 'bus'][kind];
  var slotText = UTF8ToString(slot);
  window.schemesPage.stepDrawn({
    phase: phase, step: step, steps: steps, overall: overall, kind: kindName, upwards: upwards !== 0,
    slot: slotText, from: from ? UTF8ToString(from) : slotText, to: to ? UTF8ToString(to) : slotText,
    labels: labels ? UTF8ToString(labels).split(' ').filter(function (l) { return l; }) : [],
  });
});
// clang-format on

static_assert(static_cast<int>(SegmentKind::kLead) == 0 &&
                  static_cast<int>(SegmentKind::kCoilSide) == 1 &&
                  static_cast<int>(SegmentKind::kEndConnectionAbove) == 2 &&
                  static_cast<int>(SegmentKind::kEndConnectionBelow) == 3 &&
                  static_cast<int>(SegmentKind::kBus) == 4,
              "pageStepDrawn names the kinds in this order");

}  // namespace

std::string pageNumberText(float value) {
  std::string text = formatNumber(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

void PageTracing::stepBegins(int phase, int stepInPhase, int overallStep, float stepDelay) {
  pageStepBegins(phase, stepInPhase, overallStep, stepDelay);
}

// Only what the page reads is written out: a run at top speed tells it
// thousands of steps.
void PageTracing::stepDrawn(const TracedStep& step) {
  std::string labels;
  for (const std::string& label : step.labels) labels += label + ' ';
  const bool coilSide = step.kind == SegmentKind::kCoilSide;
  const std::string slot = pageNumberText(step.slot);
  const std::string from = coilSide ? std::string() : pageNumberText(step.fromSlot);
  const std::string to = coilSide ? std::string() : pageNumberText(step.toSlot);
  pageStepDrawn(step.phase, step.stepInPhase, step.stepsInPhase, step.overallStep,
                static_cast<int>(step.kind), step.upwards ? 1 : 0, slot.c_str(),
                coilSide ? nullptr : from.c_str(), coilSide ? nullptr : to.c_str(),
                labels.empty() ? nullptr : labels.c_str());
}

void tellPageNumberEntered(std::string_view text) {
  pageNumberEntered(text.data(), static_cast<int>(text.size()));
}

}  // namespace schemes
