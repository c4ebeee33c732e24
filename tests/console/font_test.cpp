// Checks on the generated glyph table that a wrong code page mapping, a mirrored bit order or an
// upside-down row order would break.
#include "console/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace schemes {
namespace {

using Glyph = std::array<std::uint8_t, kGlyphRows>;

const Glyph& glyph(int code) {
  return kFontGlyphs[static_cast<std::size_t>(code)];
}

// The glyph drawn as text, for failure messages.
std::string picture(int code) {
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "glyph 0x%02X:\n", static_cast<unsigned>(code));
  std::string text = name.data();
  for (const std::uint8_t row : glyph(code)) {
    for (int bit = 7; bit >= 0; --bit) text += ((row >> bit) & 1) != 0 ? '#' : '.';
    text += '\n';
  }
  return text;
}

// Columns counted from the left, 0 to 7; bit 7 is column 0.
bool inked(std::uint8_t row, int column) {
  return ((row >> (7 - column)) & 1) != 0;
}

TEST(FontGlyphs, BlankCodesHaveNoInk) {
  for (const int code : {0, 32, 255}) {
    for (const std::uint8_t row : glyph(code)) EXPECT_EQ(row, 0) << picture(code);
  }
}

// Block elements fill exact parts of the cell, so they pin down bit order and row order.
TEST(FontGlyphs, BlockElementsFillTheirPartOfTheCell) {
  for (int row = 0; row < kGlyphRows; ++row) {
    EXPECT_EQ(glyph(0xDB)[row], 0xFF) << picture(0xDB);  // full block
    EXPECT_EQ(glyph(0xDD)[row], 0xF0) << picture(0xDD);  // left half
    EXPECT_EQ(glyph(0xDE)[row], 0x0F) << picture(0xDE);  // right half
    for (const int half : {0xDC, 0xDF}) {
      EXPECT_TRUE(glyph(half)[row] == 0x00 || glyph(half)[row] == 0xFF) << picture(half);
    }
  }
  EXPECT_EQ(glyph(0xDC)[0], 0x00) << "lower half block:\n" << picture(0xDC);
  EXPECT_EQ(glyph(0xDC)[kGlyphRows - 1], 0xFF) << "lower half block:\n" << picture(0xDC);
  EXPECT_EQ(glyph(0xDF)[0], 0xFF) << "upper half block:\n" << picture(0xDF);
  EXPECT_EQ(glyph(0xDF)[kGlyphRows - 1], 0x00) << "upper half block:\n" << picture(0xDF);
}

// Box lines must run through the whole cell to join their neighbours; the cross is exactly the
// vertical and the horizontal line laid over each other.
TEST(FontGlyphs, BoxLinesCrossTheWholeCell) {
  const Glyph& vertical = glyph(0xB3);
  const Glyph& horizontal = glyph(0xC4);
  const Glyph& cross = glyph(0xC5);
  EXPECT_NE(vertical[0], 0) << picture(0xB3);
  int fullRows = 0;
  for (int row = 0; row < kGlyphRows; ++row) {
    EXPECT_EQ(vertical[row], vertical[0]) << picture(0xB3);
    EXPECT_TRUE(horizontal[row] == 0x00 || horizontal[row] == 0xFF) << picture(0xC4);
    if (horizontal[row] == 0xFF) ++fullRows;
    EXPECT_EQ(cross[row], vertical[row] | horizontal[row]) << picture(0xC5);
  }
  EXPECT_GE(fullRows, 1) << picture(0xC4);
}

// 'A': two legs at the bottom, a narrower apex at the top, mirror-symmetric about its own
// middle column. A shifted mapping or an upside-down glyph fails here.
TEST(FontGlyphs, LetterAHasItsClassicShape) {
  const Glyph& a = glyph('A');
  int top = -1;
  int bottom = -1;
  int leftmost = 7;
  int rightmost = 0;
  for (int row = 0; row < kGlyphRows; ++row) {
    if (a[row] == 0) continue;
    if (top < 0) top = row;
    bottom = row;
    leftmost = std::min(leftmost, std::countl_zero(a[row]));
    rightmost = std::max(rightmost, 7 - std::countr_zero(a[row]));
  }
  ASSERT_GE(top, 0) << picture('A');
  EXPECT_GE(bottom - top, 7) << picture('A');
  EXPECT_LT(std::popcount(a[top]), std::popcount(a[bottom])) << picture('A');
  EXPECT_TRUE(inked(a[bottom], leftmost) && inked(a[bottom], rightmost)) << picture('A');
  EXPECT_FALSE(inked(a[bottom], (leftmost + rightmost) / 2)) << "legs apart\n" << picture('A');
  for (int row = top; row <= bottom; ++row) {
    for (int column = leftmost; column <= rightmost; ++column) {
      EXPECT_EQ(inked(a[row], column), inked(a[row], leftmost + rightmost - column))
          << "row " << row << " column " << column << "\n"
          << picture('A');
    }
  }
}

// The upper half is in code page 437 order: each accented letter is its base letter plus marks.
TEST(FontGlyphs, AccentedLettersAreTheirBaseLetterWithMarks) {
  struct Pair {
    int accented;
    char base;
  };
  for (const Pair pair : {Pair{0x81, 'u'}, Pair{0x82, 'e'}, Pair{0x83, 'a'}, Pair{0x87, 'c'},
                          Pair{0x94, 'o'}, Pair{0xA2, 'o'}}) {
    bool hasMark = false;
    for (int row = 0; row < kGlyphRows; ++row) {
      const std::uint8_t baseRow = glyph(pair.base)[row];
      if (baseRow != 0) {
        EXPECT_EQ(glyph(pair.accented)[row], baseRow)
            << "row " << row << "\n"
            << picture(pair.accented) << picture(pair.base);
      } else if (glyph(pair.accented)[row] != 0) {
        hasMark = true;
      }
    }
    EXPECT_TRUE(hasMark) << picture(pair.accented);
  }
}

// The pointers at 0x10 and 0x11 are solid triangles with a straight back edge, not the thin
// arrows of 0x1A and 0x1B that some console fonts file under the same characters.
TEST(FontGlyphs, PointersAreSolidTriangles) {
  for (const int code : {0x10, 0x11}) {
    const Glyph& pointer = glyph(code);
    int inkedRows = 0;
    int backColumn = -1;
    for (const std::uint8_t row : pointer) {
      if (row == 0) continue;
      ++inkedRows;
      const int back = code == 0x10 ? std::countl_zero(row) : 7 - std::countr_zero(row);
      if (backColumn < 0) backColumn = back;
      EXPECT_EQ(back, backColumn) << picture(code);
    }
    EXPECT_GE(inkedRows, 9) << picture(code);
  }
}

TEST(FontGlyphs, PrintableAsciiGlyphsAreAllDistinct) {
  for (int first = 33; first <= 126; ++first) {
    EXPECT_NE(glyph(first), Glyph{}) << "'" << static_cast<char>(first) << "' is blank";
    for (int second = first + 1; second <= 126; ++second) {
      EXPECT_NE(glyph(first), glyph(second)) << "'" << static_cast<char>(first) << "' and '"
                                             << static_cast<char>(second) << "' look the same:\n"
                                             << picture(first);
    }
  }
}

}  // namespace
}  // namespace schemes
