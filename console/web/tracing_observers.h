// Several observers of the tracing, told in the order given.
#pragma once

#include <initializer_list>
#include <vector>

#include "diagram/traced_step.h"

namespace schemes {

class TracingObservers : public TraceObserver {
 public:
  // Only the pointers are copied, not owned: each must be non-null and outlive this object, since
  // the calls below go through them unchecked.
  TracingObservers(std::initializer_list<TraceObserver*> observers) : observers_(observers) {}

  void stepBegins(int phase, int stepInPhase, int overallStep, float stepDelay) override {
    for (TraceObserver* o : observers_) o->stepBegins(phase, stepInPhase, overallStep, stepDelay);
  }
  void coilSideAhead(const TracedStep& side) override {
    // The calls return nothing, so an earlier observer has no answer by which to keep the side
    // from later ones.
    for (TraceObserver* o : observers_) o->coilSideAhead(side);
  }
  void stepDrawn(const TracedStep& step) override {
    for (TraceObserver* o : observers_) o->stepDrawn(step);
  }

 private:
  std::vector<TraceObserver*> observers_;
};

}  // namespace schemes
