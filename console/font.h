// The console's glyph set: code page 437 in the style of the PC VGA text font.
#pragma once

#include <array>
#include <cstdint>

namespace schemes {

inline constexpr int kGlyphRows = 16;

// 256 glyphs of 8 x 16 pixels; one byte a row, bit 7 the leftmost pixel.
// Text cells use rows 1 to 14 of each glyph (the top and bottom rows are
// dropped to fit the 8 x 14 cell).
extern const std::array<std::array<std::uint8_t, kGlyphRows>, 256> kFontGlyphs;

}  // namespace schemes
