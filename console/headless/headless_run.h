// One run of the unchanged program on the headless console: keys typed from
// a script, virtual time, dialogs answered by a policy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/headless/headless_host.h"
#include "diagram/traced_step.h"
#include "winding/run.h"

namespace schemes {

class HeadlessRun {
 public:
  explicit HeadlessRun(std::string keys, HeadlessOptions options = {});

  // Called at the end of every step with the step number and the run's
  // state, before the event hook; for tests that look inside a run.
  void onStep(std::function<void(int step, const Run&)> observer);
  // Records every step number in steps().
  void recordSteps();
  // Tells the observer what happens during the run; it must outlive it.
  void observe(HeadlessObserver& observer) { host_.setObserver(&observer); }
  // Tells the observer about every tracing step; it must outlive the run.
  void observeTracing(TraceObserver& observer) { run_->setTraceObserver(&observer); }
  // How the run joins the coil groups of successive pole pairs; set it
  // before the run starts (the default is the alternating drawing).
  void chooseGroupConnection(GroupConnection groups) { run_->m.groupConnection = groups; }

  // Runs the program until it ends: at its end prompt's key, at an error
  // answered End, or when it waits for a key the script does not hold.
  void run();

  Console& console() { return console_; }
  const Console& console() const { return console_; }
  const HeadlessHost& host() const { return host_; }
  const Run& program() const { return *run_; }
  const std::vector<int>& steps() const { return steps_; }
  const std::vector<ErrorReport>& errors() const { return host_.errors(); }

 private:
  HeadlessHost host_;
  Console console_;
  std::unique_ptr<Run> run_;
  std::vector<int> steps_;
  bool recording_ = false;
  std::function<void(int, const Run&)> observer_;
};

}  // namespace schemes
