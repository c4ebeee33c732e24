// Keys typed for the user from the page's link (?z=24&p=2&y1=5&speed=3).
// They go into the console's key buffer as the program takes keys
// (typed_keys.h); the speed keys once the program first looks for a key
// outside a number entry, that is when the tracing begins.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/typed_keys.h"

namespace schemes {

class LinkKeys {
 public:
  // `values` are typed from the start (the number entries' keys, each
  // followed by Enter); `speedKeys` when the tracing begins.
  void type(std::string_view values, std::string_view speedKeys);

  // The program is about to take a key: fills the key buffer while it has
  // room.
  void programWantsKey(Console& console);

  // A user's key: goes behind the link keys that still wait and returns
  // true, or returns false when none wait.
  bool queueBehind(Key key) { return keys_.queueBehind(key); }

 private:
  TypedKeys keys_;
};

}  // namespace schemes
