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

// Told what happens on the headless console as it happens, for a recording
// of the run as a user would have seen it. Every call comes from the
// program thread.
class HeadlessObserver {
 public:
  virtual ~HeadlessObserver() = default;
  // The screen image or the palette has changed.
  virtual void screenChanged() {}
  // Virtual time is about to pass: the program sleeps this many (> 0)
  // milliseconds.
  virtual void programSleeps(int /*milliseconds*/) {}
  // A scripted key is about to be typed into a number entry; a user would
  // have taken a moment to type it.
  virtual void entryKeyTyped() {}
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
  void screenChanged() override;

  // The observer (null for none) must outlive the run.
  void setObserver(HeadlessObserver* observer) { observer_ = observer; }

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
  HeadlessObserver* observer_ = nullptr;
  std::vector<ErrorReport> errors_;
};

}  // namespace schemes
