// Turns the page's key presses into the console's keys, as the window does:
// a typed character becomes its code page 437 code, Enter, Backspace, Tab
// and Escape their control characters, and keys without a character (the
// arrows, function keys, Home, End, Page Up/Down, Insert, Delete) a 0 with
// their PC key code. The second byte of a character key is the PC scan code
// of the physical key.
#pragma once

#include <optional>
#include <string_view>

#include "console/key_buffer.h"

namespace schemes {

// `character` is the one Unicode character the press types (0 when it types
// none); `keyName` the browser's name of the key ("Enter", "ArrowUp", ...),
// used when it types none; `code` the browser's name of the physical key
// ("KeyA", "Digit2", "NumpadAdd", ...). nullopt: the console has no use for
// the key (a modifier, a character code page 437 lacks, a dead key).
std::optional<Key> browserKey(char32_t character, std::string_view keyName, std::string_view code);

// The PC keyboard's scan code of a physical key, 0 for keys it did not have.
std::uint8_t pcScanCodeOfBrowserCode(std::string_view code);

}  // namespace schemes
