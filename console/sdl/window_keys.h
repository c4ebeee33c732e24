// The window's keys: a key press becomes the console's key (key_mapping.h),
// ends a pause, or is the Pause key; the keys typed for the user
// (typed_keys.h) go first. Main thread, but for keyWanted.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/typed_keys.h"

namespace schemes {

class WindowKeys {
 public:
  WindowKeys(std::string_view typedFromStart, std::string_view typedWhenTracing)
      : typedKeys_(typedFromStart, typedWhenTracing) {}

  void keyDown(const SDL_KeyboardEvent& key, Console& console);
  void textInput(const SDL_TextInputEvent& text, Console& console);
  // Moves the keys typed for the user into the buffer while it has room.
  void feed(Console& console) { typedKeys_.feed(console.keyBuffer()); }

  // Program thread: the program is about to take a key. Returns whether
  // the main thread should feed the buffer now.
  bool keyWanted(bool inNumberEntry) { return typedKeys_.programWantsKey(inNumberEntry); }

 private:
  // A user's key, behind any keys typed for the user that still wait.
  void userKey(Key key, Console& console);

  TypedKeys typedKeys_;
  std::uint8_t lastScanCode_ = 0;
  bool swallowText_ = false;  // the text of the key that ended a pause
};

}  // namespace schemes
