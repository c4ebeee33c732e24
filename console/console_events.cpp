// Run-time errors and the event hook at the end of every step.
#include <cmath>
#include <limits>

#include "console/console.h"

namespace schemes {

std::string_view errorMessage(int number) {
  switch (number) {
    case kIllegalFunctionCall:
      return "Illegal function call";
    case kOverflow:
      return "Overflow";
    case kSubscriptOutOfRange:
      return "Subscript out of range";
    default:
      return "Unprintable error";
  }
}

int Console::raiseError(int number) {
  // The first error of a step is the one reported.
  if (pendingError_ != 0) return pendingError_;
  pendingError_ = number < 1 ? kIllegalFunctionCall : number;
  eventPending_.store(true);
  return pendingError_;
}

void Console::endStep(int step) {
  if (stepObserver_) stepObserver_(step);
  if (eventPending()) serviceEvents(step);
}

void Console::serviceEvents(int step) {
  eventPending_.store(false);
  // stopRequested is read after the flag is cleared, so a close that races
  // with the clearing is still seen here or at the next step.
  while (paused() || held() || stopRequested()) {
    if (stopRequested()) endProgram();
    host_.sleepMilliseconds(10);
  }
  if (pendingError_ == 0) return;
  const ErrorReport report{pendingError_, step, std::string(errorMessage(pendingError_))};
  if (host_.askToContinue(report) == DialogAnswer::kEnd) endProgram();
  pendingError_ = 0;
}

void Console::endProgram() {
  ended_.store(true);
  stopRequested_.store(true);
  throw ProgramEnded{};
}

std::int16_t Console::roundToInt16(double value) {
  if (!(value >= -32768.5 && value < 32767.5)) {
    raiseError(kOverflow);
    return 0;
  }
  return static_cast<std::int16_t>(std::nearbyint(value));
}

std::optional<std::int32_t> tableEntry(double value, std::int32_t size) {
  const double rounded = std::nearbyint(value);
  // Outside the 64-bit range (or not a number) the rounded value is the one
  // with only the top bit set, whose low 32 bits select entry 0.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  const std::int64_t wide = (rounded >= -kTwoTo63 && rounded < kTwoTo63)
                                ? static_cast<std::int64_t>(rounded)
                                : std::numeric_limits<std::int64_t>::min();
  const auto subscript = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
  if (subscript < 0 || subscript >= size) return std::nullopt;
  return subscript;
}

std::int32_t Console::subscriptIndex(double value, std::int32_t size) {
  const std::optional<std::int32_t> entry = tableEntry(value, size);
  if (!entry) {
    raiseError(kSubscriptOutOfRange);
    return 0;
  }
  return *entry;
}

}  // namespace schemes
