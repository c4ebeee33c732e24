// The console's backend in a browser page. The program runs on the page's
// own thread and gives the browser its turn whenever it waits: a delay
// sleeps on a timer, a wait for a key until the next key press, the error
// dialog until it is answered. So the page stays live, and a page that waits
// for a key uses no processor time at all.
#pragma once

#include "console/console_host.h"
#include "console/typed_keys.h"

namespace schemes {

class WebHost : public ConsoleHost {
 public:
  // `typedFromStart` and `typedWhenTracing`: the keys the page's link types
  // for the user (typed_keys.h).
  WebHost(std::string_view typedFromStart, std::string_view typedWhenTracing);

  std::int64_t nowMilliseconds() override;
  // A zero-length sleep (each key poll makes one) hands the thread to the
  // browser only when the program has kept it for a frame's time.
  void sleepMilliseconds(int milliseconds) override;
  // Moves the keys of the page's link into the key buffer as it has room.
  void keyWanted(Console& console) override;
  // Waits for the page's next key press, pause or resume; tells the page
  // when the wait is the end prompt's.
  void waitingForKey(Console& console) override;
  DialogAnswer askToContinue(const ErrorReport& report) override;
  void screenChanged() override;
  void windowTitleChanged(const std::string& title) override;

  // Hands the thread to the browser when the program has kept it for a
  // frame's time; called at every step boundary, so that no stretch of
  // computation freezes the page.
  void yieldIfDue();

  // A numbered step of the program ended (the console's step observer).
  void stepEnded();

  TypedKeys& typedKeys() { return typedKeys_; }

 private:
  TypedKeys typedKeys_;
  double start_;
  double lastYield_;
  // A step ended since the program last looked for a key: it does in
  // every wait for a key but the end prompt's.
  bool stepSinceKeyWanted_ = false;
  bool endPromptTold_ = false;
};

}  // namespace schemes
