#include "console/sdl/preset_keys.h"

namespace schemes {

PresetKeys::PresetKeys(std::string_view fromStart, std::string_view whenTracing)
    : keys_(fromStart, whenTracing) {
  feeding_.store(keys_.waiting());
  holding_.store(keys_.holdsTracingKeys());
}

bool PresetKeys::programWantsKey(bool inNumberEntry) {
  if (!inNumberEntry && holding_.load() && !released_.exchange(true)) return true;
  return feeding_.load();
}

void PresetKeys::feed(KeyBuffer& buffer) {
  if (holding_.load() && released_.load()) {
    keys_.releaseTracingKeys();
    holding_.store(false);
  }
  keys_.feed(buffer);
  // Set while keys wait, so that the program wakes the window when it takes
  // one and room appears.
  feeding_.store(keys_.waiting());
}

}  // namespace schemes
