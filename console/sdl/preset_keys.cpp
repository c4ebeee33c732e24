#include "console/sdl/preset_keys.h"

#include <utility>

namespace schemes {

namespace {

// The program reads a typed character and never its key code.
Key typedKey(char c) {
  return Key{static_cast<std::uint8_t>(c), 0};
}

}  // namespace

PresetKeys::PresetKeys(const std::string& fromStart, std::string whenTracing)
    : held_(std::move(whenTracing)) {
  for (const char c : fromStart) waiting_.push_back(typedKey(c));
  feeding_.store(!waiting_.empty());
  holding_.store(!held_.empty());
}

bool PresetKeys::programWantsKey(bool inNumberEntry) {
  if (!inNumberEntry && holding_.load() && !released_.exchange(true)) return true;
  return feeding_.load();
}

bool PresetKeys::queueBehind(Key key) {
  if (waiting_.empty()) return false;
  waiting_.push_back(key);
  return true;
}

void PresetKeys::feed(KeyBuffer& buffer) {
  if (holding_.load() && released_.load()) {
    for (const char c : held_) waiting_.push_back(typedKey(c));
    held_.clear();
    holding_.store(false);
  }
  while (!waiting_.empty() && buffer.push(waiting_.front())) waiting_.pop_front();
  // Set while keys wait, so that the program wakes the window when it takes
  // one and room appears.
  feeding_.store(!waiting_.empty());
}

}  // namespace schemes
