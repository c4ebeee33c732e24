// What a console backend provides: the clock, the window side of the
// console (title, size, frames) and the answer to an error dialog.
#pragma once

#include <cstdint>
#include <string>

#include "console/error_report.h"

namespace schemes {

class Console;

enum class DialogAnswer { kContinue, kEnd };  // Yes, No

class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;

  // Milliseconds since program start.
  virtual std::int64_t nowMilliseconds() = 0;
  // Sleeps the program thread; 0 gives up the processor for a moment.
  virtual void sleepMilliseconds(int milliseconds) = 0;
  // Whether a window can close or pause the program while it sleeps; if
  // not, a delay sleeps in one piece instead of in slices.
  virtual bool eventsArriveDuringDelays() const { return true; }

  // The program is about to take a key from the key buffer.
  virtual void keyWanted(Console&) {}
  // The program waits for a key and none is waiting.
  virtual void waitingForKey(Console&) {}

  // Asks whether the run goes on after a run-time error; the program thread
  // waits for the answer.
  virtual DialogAnswer askToContinue(const ErrorReport& report) = 0;

  // The screen image or the palette changed (program thread, after the
  // change); lets a window that sleeps while nothing changes wake up.
  virtual void screenChanged() {}

  virtual void windowTitleChanged(const std::string&) {}
  virtual void screenModeSelected() {}
  virtual void resizeModeSelected() {}
};

}  // namespace schemes
