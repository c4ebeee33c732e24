/*
 * Serves the console's host calls: time and sleep come from the standard library, the rest is
 * passed to the window, which must outlive this object.
 */
#include "console/sdl/sdl_host.h"

#include <thread>

namespace schemes {

SdlHost::SdlHost(SdlWindow& window) : window_(window), start_(std::chrono::steady_clock::now()) {}

std::int64_t SdlHost::nowMilliseconds() {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  // Whole milliseconds since construction, cut off: 15.9 ms gives 15.
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void SdlHost::sleepMilliseconds(int milliseconds) {
  // Without a time to sleep, the thread still offers its turn to others.
  if (milliseconds <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SdlHost::keyWanted(Console& console) {
  window_.keyWanted(console.numberEntryActive());
}

DialogAnswer SdlHost::askToContinue(const ErrorReport& report) {
  return window_.askToContinue(report);
}

void SdlHost::windowTitleChanged(const std::string& title) {
  window_.setTitle(title);
}

void SdlHost::screenModeSelected() {
  window_.selectScreenMode();
}

void SdlHost::resizeModeSelected() {
  window_.keepProportions();
}

void SdlHost::screenChanged() {
  window_.screenChanged();
}

}  // namespace schemes
