// Turns the window's keyboard events into the console's keys: printable
// characters come from text input (as code page 437), and only keys that
// never produce text come from key-down events, so each press gives exactly
// one key.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key_buffer.h"

namespace schemes {

// The PC keyboard's scan code of a key, 0 for keys it did not have.
std::uint8_t pcScanCode(SDL_Scancode scancode);

// The key a key-down stores, for keys that produce no text: Enter (main and
// keypad) 13, Backspace 8, Tab 9, Escape 27, and 0 with a key code for the
// arrows, function keys, Home, End, Page Up/Down, Insert and Delete.
// nullopt for every other key (their text input event brings them).
std::optional<Key> keyWithoutText(SDL_Keycode keycode, SDL_Scancode scancode);

// The keys of one text input event, each character as its code page 437
// code; characters the code page lacks are dropped. `keyCode` is the scan
// code of the key that produced the text.
std::vector<Key> keysFromText(std::string_view utf8, std::uint8_t keyCode);

}  // namespace schemes
