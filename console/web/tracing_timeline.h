// The screens of the tracing, for the page's timeline: position 0 as the
// first tracing step begins (the bare slot grid), position N once the N-th
// step, all phases counted, is drawn.
#pragma once

#include "console/console.h"
#include "console/screen_timeline.h"
#include "diagram/traced_step.h"

namespace schemes {

class TracingTimeline : public TraceObserver {
 public:
  // Without `recording` nothing is kept (the page's measurement compares
  // the memory of both).
  TracingTimeline(const Console& console, bool recording);

  void stepBegins(int phase, int stepInPhase, int overallStep, float stepDelay) override;
  void stepDrawn(const TracedStep& step) override;

  // The number of positions recorded: the steps drawn so far and the grid.
  std::size_t size() const { return screens_.size(); }
  void screenAt(std::size_t position, ScreenImage& image, Palette& palette) const {
    screens_.screenAt(position, image, palette);
  }
  std::size_t memoryBytes() const { return screens_.memoryBytes(); }

 private:
  const Console& console_;
  bool recording_;
  ScreenTimeline screens_;
};

}  // namespace schemes
