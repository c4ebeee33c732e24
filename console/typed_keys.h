// Keys typed for the user (the window's command line, the page's link).
// They go into the console's key buffer as the program takes keys: the
// buffer holds 15, so the rest wait here and none is lost. A key the user
// presses while some still wait goes behind them. The keys for the tracing
// are held back until the program first wants a key outside a number
// entry (the tracer's first look for a key), so that they never reach an
// entry, whoever types the values: the window and the page share this rule.
//
// Two sides, which may be two threads: the program's side tells when the
// program is about to take a key; the feeding side, the key buffer's one
// writer, moves keys into the buffer. A front-end whose program runs on its
// own thread (the window) feeds from its window thread when told; one that
// runs the program on its only thread (the page) feeds right after telling.
#pragma once

#include <atomic>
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
  // `fromStart` waits at once; `forTracing` until the program first wants a
  // key outside a number entry.
  TypedKeys(std::string_view fromStart, std::string_view forTracing);
  TypedKeys(const TypedKeys&) = delete;
  TypedKeys& operator=(const TypedKeys&) = delete;

  // ---- The program's side ----------------------------------------------
  // The program is about to take a key. Returns whether the feeding side
  // has keys to move into the buffer now.
  bool programWantsKey(bool inNumberEntry);

  // ---- The feeding side (the key buffer's writer) ------------------------
  // Moves waiting keys into the buffer while it has room.
  void feed(KeyBuffer& buffer);
  // Queues a user's key behind the keys that still wait and returns true;
  // returns false (and keeps nothing) when none wait, for the key to go its
  // usual way.
  bool queueBehind(Key key);

 private:
  // Feeding side only.
  std::deque<Key> waiting_;
  std::string forTracing_;
  // Shared by the two sides.
  std::atomic<bool> holdingTracingKeys_;
  std::atomic<bool> tracingKeysReleased_{false};
  std::atomic<bool> keysWaiting_;
};

}  // namespace schemes
