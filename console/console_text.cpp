// Text on the graphics screen: the cursor, printing with the fit check and
// the held cursor of column 80, line breaks with scrolling, print zones.
#include <cmath>
#include <cstring>

#include "console/console.h"
#include "console/console_screen_write.h"
#include "console/font.h"

namespace schemes {

namespace {

constexpr int kPrintZoneWidth = 14;
constexpr int kLastPrintZoneStart = 67;  // a zone needs 14 columns left in the row

}  // namespace

void Console::locate(double row, double column) {
  if (pendingError_ != 0) return;
  const double r = std::nearbyint(row);
  const double c = std::nearbyint(column);
  // Written so that a value that is not a number fails the test too.
  if (!(r >= 1 && r <= kTextRows) || !(c >= 1 && c <= kTextColumns)) {
    raiseError(kIllegalFunctionCall);
    return;
  }
  cursor_ = {static_cast<int>(r), static_cast<int>(c)};
  cursorHeld_ = false;
}

void Console::writeCharacter(std::uint8_t code) {
  if (entryActive_) saveRowsForEntry(cursor_.row, cursor_.row);
  const auto& glyph = kFontGlyphs[code];
  const int left = (cursor_.column - 1) * kCellWidth;
  const int top = (cursor_.row - 1) * kCellHeight;
  const auto ink = static_cast<std::uint8_t>(foreground_ & 15);
  for (int row = 0; row < kCellHeight; ++row) {
    // The 16-row glyph loses its top and bottom rows in the 14-row cell.
    const std::uint8_t bits = glyph[static_cast<std::size_t>(row + 1)];
    std::uint8_t* pixel = image_->data() + pixelOffset(left, top + row);
    for (int x = 0; x < kCellWidth; ++x) pixel[x] = (bits & (0x80u >> x)) ? ink : 0;
  }
}

void Console::lineBreak() {
  cursor_.row += 1;
  cursor_.column = 1;
  if (cursor_.row <= scrollBottom_) return;
  // Text rows top+1..bottom move up one row; the bottom row of the scroll
  // area is cleared. Rows outside the area do not move.
  if (entryActive_) saveRowsForEntry(scrollTop_, scrollBottom_);
  const int areaTop = (scrollTop_ - 1) * kCellHeight;
  const int areaBottom = scrollBottom_ * kCellHeight;  // one past the last pixel row
  std::uint8_t* base = image_->data();
  std::memmove(base + pixelOffset(0, areaTop), base + pixelOffset(0, areaTop + kCellHeight),
               pixelOffset(0, areaBottom - areaTop - kCellHeight));
  std::memset(base + pixelOffset(0, areaBottom - kCellHeight), 0, pixelOffset(0, kCellHeight));
  cursor_.row = scrollBottom_;
}

void Console::printText(std::string_view text, bool lineBreakAsked) {
  if (pendingError_ != 0) return;
  ScreenWrite write(*this);
  printTextUnlocked(text, lineBreakAsked);
}

void Console::printTextUnlocked(std::string_view text, bool lineBreakAsked) {
  // A text that does not fit in the rest of the row starts on the next one;
  // a text longer than a row is not shortened.
  if (!text.empty() && !cursorHeld_ && cursor_.column != 1 &&
      static_cast<std::size_t>(cursor_.column - 1) + text.size() > kTextColumns) {
    lineBreak();
  }
  if (cursorHeld_ && (!text.empty() || lineBreakAsked)) {
    cursorHeld_ = false;
    if (!text.empty()) lineBreak();
  }
  bool brokeLine = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    putCharacter(static_cast<std::uint8_t>(text[i]), i + 1 < text.size(), lineBreakAsked,
                 brokeLine);
  }
  if (lineBreakAsked && !brokeLine) lineBreak();
}

void Console::putCharacter(std::uint8_t code, bool moreFollows, bool lineBreakAsked,
                           bool& brokeLine) {
  writeCharacter(code);
  brokeLine = false;
  cursor_.column += 1;
  if (cursor_.column <= kTextColumns) return;
  if (lineBreakAsked || moreFollows) {
    lineBreak();
    brokeLine = true;
  } else {
    // The text ended in the last column: the line break waits for the next text.
    cursor_.column = kTextColumns;
    cursorHeld_ = true;
  }
}

void Console::advanceToPrintZone() {
  if (pendingError_ != 0) return;
  ScreenWrite write(*this);
  if (cursorHeld_) {
    cursorHeld_ = false;
    lineBreak();
    return;
  }
  for (;;) {
    writeCharacter(' ');
    cursor_.column += 1;
    if (cursor_.column > kTextColumns) lineBreak();
    const int column = cursor_.column;
    if (column == 1 || column == kTextColumns) return;
    if ((column - 1) % kPrintZoneWidth == 0 && column <= kLastPrintZoneStart) return;
  }
}

}  // namespace schemes
