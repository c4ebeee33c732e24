/*
 * Finds the code page 437 byte of a Unicode character: printable ASCII is its own code, otherwise
 * the first match from 0x80 up.
 */
#include "console/code_page_437.h"

namespace schemes {

std::optional<std::uint8_t> codePage437FromUnicode(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  for (std::size_t code = 0x80; code < kCodePage437.size(); ++code) {
    if (kCodePage437[code] == character) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

}  // namespace schemes
