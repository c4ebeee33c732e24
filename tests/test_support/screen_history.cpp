/*
 * Turns a run's sleeps and typed keys into a timeline of screens, sampling the console whenever
 * time passes.
 */
#include "tests/test_support/screen_history.h"

namespace schemes {

ScreenHistory::ScreenHistory(const Console& console, int speed, int typingMilliseconds)
    : console_(console), speed_(speed), typingMilliseconds_(typingMilliseconds) {}

void ScreenHistory::programSleeps(int milliseconds) {
  // At speed 8 a sleep of 1000 ms lasts 125 ms.
  shownFor(static_cast<double>(milliseconds) / speed_);
}

void ScreenHistory::entryKeyTyped() {
  shownFor(typingMilliseconds_);
}

void ScreenHistory::ended(double holdMilliseconds) {
  shownFor(holdMilliseconds, true);
}

void ScreenHistory::shownFor(double milliseconds, bool evenForNoTime) {
  if (milliseconds <= 0.0 && !evenForNoTime) return;
  const ScreenImage& image = console_.screenImage();
  const Palette& palette = console_.palette();
  // An unchanged screen extends the last entry, so neighbouring entries differ in image or
  // palette.
  if (!screens_.empty() && *screens_.back().image == image && screens_.back().palette == palette) {
    screens_.back().end = now_ + milliseconds;
  } else {
    // The image is copied because the console's own goes on changing.
    screens_.push_back({now_, now_ + milliseconds, std::make_shared<ScreenImage>(image), palette});
  }
  now_ += milliseconds;
}

}  // namespace schemes
