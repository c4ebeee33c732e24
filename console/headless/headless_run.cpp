/*
 * Wires the host, console and program together and runs the program, passing each step to the
 * recording and the observer if either is wanted.
 */
#include "console/headless/headless_run.h"

#include "console/typed_keys.h"
#include "flow/run_sequence.h"

namespace schemes {

HeadlessRun::HeadlessRun(std::string keys, HeadlessOptions options)
    : host_(std::move(keys), options), console_(host_), run_(std::make_unique<Run>(console_)) {}

void HeadlessRun::onStep(std::function<void(int, const Run&)> observer) {
  observer_ = std::move(observer);
}

void HeadlessRun::recordSteps() {
  recording_ = true;
}

void HeadlessRun::run() {
  if (recording_ || observer_) {
    console_.setStepObserver([this](int step) {
      // Recorded first, so the observer finds the current step already in steps().
      if (recording_) steps_.push_back(step);
      if (observer_) observer_(step, *run_);
    });
  }
  runProgram(*run_);
}

}  // namespace schemes
