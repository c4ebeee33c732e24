// Reads text back from the screen image: a cell holds a character when its
// 8 x 14 pixels, taken as ink (any colour but 0) or not, are that
// character's glyph as the console draws it. Works on the console's screen
// or on a copy of it taken during a run.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "console/screen.h"

namespace schemes {

// What a cell reads as when it matches no printable character (32..126).
inline constexpr char kUnreadableCell = '\x7f';

// The character in text row 1..25, column 1..80.
char screenCellText(const ScreenImage& image, int row, int column);

// The 80 characters of a text row.
std::string screenRowText(const ScreenImage& image, int row);
inline std::string screenRowText(const Console& console, int row) {
  return screenRowText(console.screenImage(), row);
}

// The colour of the ink in a cell: 0 when the cell has none, nullopt when
// it holds more than one colour.
std::optional<int> screenCellInk(const ScreenImage& image, int row, int column);

}  // namespace schemes
