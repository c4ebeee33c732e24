// Keys typed for the user from the command line. The window thread, the one
// writer of the key buffer, moves them into it as the program takes keys:
// the buffer holds 15, so a longer preset waits here and no key is lost.
// A key the user types while preset keys still wait here goes behind them.
#pragma once

#include <atomic>
#include <deque>
#include <string>

#include "console/key_buffer.h"

namespace schemes {

class PresetKeys {
 public:
  // `fromStart` is typed at once; `whenTracing` once the program first looks
  // for a key outside a number entry (that is, when the tracing begins), so
  // that the entries the user types come first.
  PresetKeys(const std::string& fromStart, std::string whenTracing);
  PresetKeys(const PresetKeys&) = delete;
  PresetKeys& operator=(const PresetKeys&) = delete;

  // ---- Program thread: the program is about to take a key --------------
  // Returns whether the window should feed the buffer now.
  bool programWantsKey(bool inNumberEntry);

  // ---- Window thread -----------------------------------------------------
  // Queues a user's key behind the preset keys that still wait; returns
  // false (and keeps nothing) when none wait, for the key to go its usual
  // way.
  bool queueBehind(Key key);
  // Moves waiting keys into the buffer while it has room.
  void feed(KeyBuffer& buffer);

 private:
  std::deque<Key> waiting_;  // window thread
  std::string held_;         // window thread: the keys for the tracing
  std::atomic<bool> holding_{false};
  std::atomic<bool> released_{false};
  std::atomic<bool> feeding_{false};  // keys wait in waiting_
};

}  // namespace schemes
