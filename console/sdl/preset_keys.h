// Keys typed for the user from the command line (typed_keys.h), moved into
// the key buffer by the window thread, its one writer, as the program
// thread takes keys.
#pragma once

#include <atomic>
#include <string_view>

#include "console/typed_keys.h"

namespace schemes {

class PresetKeys {
 public:
  // `fromStart` is typed at once; `whenTracing` once the program first looks
  // for a key outside a number entry (that is, when the tracing begins), so
  // that the entries the user types come first.
  PresetKeys(std::string_view fromStart, std::string_view whenTracing);
  PresetKeys(const PresetKeys&) = delete;
  PresetKeys& operator=(const PresetKeys&) = delete;

  // ---- Program thread: the program is about to take a key --------------
  // Returns whether the window should feed the buffer now.
  bool programWantsKey(bool inNumberEntry);

  // ---- Window thread -----------------------------------------------------
  // Queues a user's key behind the preset keys that still wait; returns
  // false (and keeps nothing) when none wait, for the key to go its usual
  // way.
  bool queueBehind(Key key) { return keys_.queueBehind(key); }
  // Moves waiting keys into the buffer while it has room.
  void feed(KeyBuffer& buffer);

 private:
  TypedKeys keys_;                    // window thread
  std::atomic<bool> holding_{false};  // keys_ holds the keys for the tracing
  std::atomic<bool> released_{false};
  std::atomic<bool> feeding_{false};  // keys wait in keys_
};

}  // namespace schemes
