/*
 * Recognises characters by comparing pixels with the console's font. A cell is first reduced to a
 * bitmap in the glyph table's layout, then compared with each printable glyph in turn; a row is
 * read cell by cell. Ink colour is judged separately, straight from the pixels.
 */
#include "tests/test_support/screen_text.h"

#include <array>
#include <cstdint>

#include "console/font.h"

namespace schemes {

namespace {

constexpr char kFirstPrintable = 32;
constexpr char kLastPrintable = 126;

using CellBits = std::array<std::uint8_t, kCellHeight>;

std::uint8_t pixelAt(const ScreenImage& image, int row, int column, int x, int y) {
  // Rows and columns count from 1, x and y from 0: row 2, column 3 starts at pixel (16, 14).
  return image[pixelOffset((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y)];
}

// The cell's ink, one byte a row like the glyph table, bit 7 leftmost.
CellBits cellBits(const ScreenImage& image, int row, int column) {
  CellBits bits{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if (pixelAt(image, row, column, x, y) != 0) {
        // x = 0 sets 0x80 and x = 7 sets 0x01.
        bits[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80u >> x);
      }
    }
  }
  return bits;
}

// A cell shows glyph rows 1 to 14 of the 16-row glyph.
bool matchesGlyph(const CellBits& bits, char character) {
  const auto& glyph = kFontGlyphs[static_cast<std::uint8_t>(character)];
  for (std::size_t y = 0; y < kCellHeight; ++y) {
    if (bits[y] != glyph[y + 1]) return false;
  }
  return true;
}

}  // namespace

char screenCellText(const ScreenImage& image, int row, int column) {
  const CellBits bits = cellBits(image, row, column);
  // If two glyphs shared the same visible rows, the lower character code would win.
  for (char c = kFirstPrintable; c <= kLastPrintable; ++c) {
    if (matchesGlyph(bits, c)) return c;
  }
  return kUnreadableCell;
}

std::string screenRowText(const ScreenImage& image, int row) {
  std::string text;
  for (int column = 1; column <= kTextColumns; ++column) text += screenCellText(image, row, column);
  return text;
}

std::optional<int> screenCellInk(const ScreenImage& image, int row, int column) {
  int colour = 0;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const int pixel = pixelAt(image, row, column, x, y);
      if (pixel == 0) continue;
      // 0 can stand for "no ink yet" because pixels of colour 0 are skipped above.
      if (colour != 0 && pixel != colour) return std::nullopt;
      colour = pixel;
    }
  }
  return colour;
}

}  // namespace schemes
