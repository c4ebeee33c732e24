/*
 * Sorts the window's key events into pause handling, keys without text and typed text, and passes
 * the user's keys on through userKey. keyDown leaves a scan code and a flag behind for the
 * textInput that may follow, so the events must arrive in that order.
 */
#include "console/sdl/window_keys.h"

#include <optional>
#include <utility>

#include "console/sdl/key_mapping.h"

namespace schemes {

void WindowKeys::keyDown(const SDL_KeyboardEvent& key, Console& console) {
  lastScanCode_ = pcScanCode(key.keysym.scancode);
  // If the key that ended a pause brought no text, the flag is still set; without this reset the
  // next key's text would be lost.
  swallowText_ = false;
  if (key.keysym.sym == SDLK_PAUSE) {
    console.windowPausePressed();
    return;
  }
  if (console.windowKeyEndsPause()) {
    // If the key brings text, that text comes next and is dropped as well.
    swallowText_ = true;
    return;
  }
  if (const std::optional<Key> k = keyWithoutText(key.keysym.sym, key.keysym.scancode)) {
    userKey(*k, console);
  }
}

void WindowKeys::textInput(const SDL_TextInputEvent& text, Console& console) {
  if (std::exchange(swallowText_, false)) return;
  for (const Key key : keysFromText(text.text, lastScanCode_)) userKey(key, console);
}

void WindowKeys::userKey(Key key, Console& console) {
  if (!typedKeys_.queueBehind(key)) console.windowKeyPressed(key);
}

}  // namespace schemes
