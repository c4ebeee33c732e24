// The console without a window: a virtual clock that a delay advances at
// once, keys typed from a script one at a time as the program reads them,
// and error dialogs answered by a policy.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "console/console.h"

namespace schemes {

struct HeadlessOptions {
  DialogAnswer onError = DialogAnswer::kContinue;
  // Dialogs after this many are answered End, so that no input can keep a
  // run going for ever.
  int maxErrors = 1000;
  // Where each dialog is written as "Unhandled Error #N, Line:S, MESSAGE";
  // null writes nothing.
  std::ostream* errorLog = nullptr;
};

class HeadlessHost : public ConsoleHost {
 public:
  explicit HeadlessHost(std::string keyScript, HeadlessOptions options = {});

  std::int64_t nowMilliseconds() override { return clock_; }
  void sleepMilliseconds(int milliseconds) override;
  // Nothing happens during a delay: it advances the clock at once.
  bool eventsArriveDuringDelays() const override { return false; }
  // The next scripted key goes into the buffer only when the program has
  // emptied it.
  void keyWanted(Console& console) override;
  // A wait for a key the script does not hold ends the run, as if the user
  // had closed the window.
  void waitingForKey(Console& console) override;
  DialogAnswer askToContinue(const ErrorReport& report) override;

  const std::vector<ErrorReport>& errors() const { return errors_; }
  // True when the run stopped waiting for a key the script did not hold.
  bool starved() const { return starved_; }
  std::size_t keysTyped() const { return next_; }

 private:
  std::string script_;
  std::size_t next_ = 0;
  HeadlessOptions options_;
  std::int64_t clock_ = 0;
  bool starved_ = false;
  std::vector<ErrorReport> errors_;
};

}  // namespace schemes
