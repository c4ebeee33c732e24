// Delays: slept in 9 ms slices with the event hook between them, so that a
// closed window stops the program during a long pause.
#include <cmath>

#include "console/console.h"

namespace schemes {

namespace {

constexpr double kLongestDelaySeconds = 2147483.647;
constexpr int kSliceMilliseconds = 9;
constexpr int kDelayStep = 0;  // the step number the hook gets inside a delay

}  // namespace

void Console::delaySeconds(double seconds) {
  if (pendingError_ != 0) return;
  if (seconds < 0 || seconds > kLongestDelaySeconds) {
    raiseError(kIllegalFunctionCall);
    return;
  }
  if (std::isnan(seconds) || delaysSkipped_.load()) return;
  const double target = seconds * 1000.0;
  std::int64_t start = host_.nowMilliseconds();
  std::int64_t last = start;
  for (;;) {
    const std::int64_t now = host_.nowMilliseconds();
    if (now < last) start -= last - now;  // a clock that went back: keep the elapsed time
    last = now;
    const double elapsed = static_cast<double>(now - start);
    if (elapsed >= target || delaysSkipped_.load()) return;
    const std::int64_t remaining =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(target - elapsed));
    if (remaining <= kSliceMilliseconds || !host_.eventsArriveDuringDelays()) {
      host_.sleepMilliseconds(static_cast<int>(remaining));
      return;
    }
    host_.sleepMilliseconds(kSliceMilliseconds);
    if (eventPending()) serviceEvents(kDelayStep);
  }
}

}  // namespace schemes
