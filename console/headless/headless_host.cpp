/*
 * Drives a run without a user: sleeping only moves a counter, keys come from the script one at a
 * time, and errors are answered from the options.
 */
#include "console/headless/headless_host.h"

#include <ostream>

namespace schemes {

HeadlessHost::HeadlessHost(std::string keyScript, HeadlessOptions options)
    : script_(std::move(keyScript)), options_(options) {}

void HeadlessHost::sleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  // The observer hears of the sleep while the clock still shows its start.
  if (observer_) observer_->programSleeps(milliseconds);
  clock_ += milliseconds;
}

void HeadlessHost::keyWanted(Console& console) {
  if (next_ >= script_.size() || !console.keyBuffer().empty()) return;
  if (observer_ && console.numberEntryActive()) observer_->entryKeyTyped();
  console.keyBuffer().push(Key{static_cast<std::uint8_t>(script_[next_]), 0});
  ++next_;
}

void HeadlessHost::waitingForKey(Console& console) {
  if (next_ < script_.size() || !console.keyBuffer().empty()) return;
  starved_ = true;
  console.windowClosed();
}

void HeadlessHost::screenChanged() {
  if (observer_) observer_->screenChanged();
}

DialogAnswer HeadlessHost::askToContinue(const ErrorReport& report) {
  if (options_.errorLog) {
    *options_.errorLog << report.logLine() << '\n';
  }
  errors_.push_back(report);
  // The report just stored counts, so with maxErrors 1000 the 1001st dialog is the first that this
  // limit answers with End.
  if (static_cast<long long>(errors_.size()) > options_.maxErrors) return DialogAnswer::kEnd;
  return options_.onError;
}

}  // namespace schemes
