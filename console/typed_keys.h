// Keys typed for the user (the window's command line, the page's link).
// They go into the console's key buffer as the program takes keys: the
// buffer holds 15, so the rest wait here and none is lost. A key the user
// presses while some still wait goes behind them. The keys for the tracing
// are held back until the front-end releases them (when the program first
// looks for a key outside a number entry), so that entries the user types
// come first.
//
// Not shared between threads: a front-end whose program runs on a thread
// of its own keeps it on the thread that writes the key buffer.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_buffer.h"

namespace schemes {

// The limits of what a front-end types for the user. The page's links read
// them too: the build writes every such number of this header into a module
// for the page's scripts (console/web/CMakeLists.txt).
//
// A value for a number entry: at most this many characters, each printable
// ASCII (printableAscii).
inline constexpr std::size_t kLongestTypedValue = 16;
// The speed keys: at most this many '+' (or '-').
inline constexpr int kFastestTypedSpeed = 6;

bool printableAscii(std::string_view text);
// The keys the number entries take: each value followed by Enter.
std::string valueKeys(const std::vector<std::string>& values);
// The keys the tracing takes for a speed: speed times '+', or -speed times
// '-'.
std::string speedKeys(int speed);

class TypedKeys {
 public:
  TypedKeys() = default;
  // `fromStart` waits at once; `forTracing` until releaseTracingKeys.
  TypedKeys(std::string_view fromStart, std::string_view forTracing);

  bool holdsTracingKeys() const { return !forTracing_.empty(); }
  // The keys for the tracing join the keys that wait.
  void releaseTracingKeys();

  bool waiting() const { return !waiting_.empty(); }
  // Moves waiting keys into the buffer while it has room.
  void feed(KeyBuffer& buffer);

  // Queues a user's key behind the keys that still wait and returns true;
  // returns false (and keeps nothing) when none wait, for the key to go its
  // usual way.
  bool queueBehind(Key key);

 private:
  std::deque<Key> waiting_;
  std::string forTracing_;
};

}  // namespace schemes
