// The console's backend in a real window: the steady clock, real sleeps,
// and the window's side of the console handed to the window's thread.
#pragma once

#include <chrono>

#include "console/console_host.h"
#include "console/sdl/sdl_window.h"

namespace schemes {

class SdlHost : public ConsoleHost {
 public:
  explicit SdlHost(SdlWindow& window);

  std::int64_t nowMilliseconds() override;
  void sleepMilliseconds(int milliseconds) override;
  void keyWanted(Console& console) override;
  DialogAnswer askToContinue(const ErrorReport& report) override;
  void windowTitleChanged(const std::string& title) override;
  void screenModeSelected() override;
  void resizeModeSelected() override;
  void screenChanged() override;

 private:
  SdlWindow& window_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace schemes
