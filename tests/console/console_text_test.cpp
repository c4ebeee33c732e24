// Text on the console's screen: cursor placement, the fit check, the held
// cursor of column 80, scrolling and print zones, colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/console.h"
#include "console/font.h"
#include "console/headless/headless_host.h"

namespace schemes {
namespace {

// Drives a Console in screen mode 9 on a headless host and compares its text cursor, pixels,
// palette and pending error with expected values. Printed text is checked down to the pixel:
// cellShows() rebuilds each character cell from the font table and compares it with the screen
// image. A refused call leaves an error pending, and further commands are then ignored, so tests
// that carry on after a refusal call endStep() first.
class ConsoleText : public ::testing::Test {
 protected:
  void SetUp() override { con.setScreenMode(9); }

  // Whether text cell (row, column) shows the glyph of `code` in colour ink
  // on colour 0.
  bool cellShows(int row, int column, char code, int ink) const {
    // Plain char may be signed, so without the cast a code above 127 would give a negative index.
    const auto& glyph = kFontGlyphs[static_cast<unsigned char>(code)];
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        // Cell row y is read from glyph entry y + 1, so entry 0 is not compared. Bit 0x80 is the
        // leftmost pixel and 0x01, at x = 7, the rightmost.
        const bool set = glyph[static_cast<std::size_t>(y + 1)] & (0x80 >> x);
        // Rows and columns count from 1 and pixels from 0: cell (3, 8) starts at pixel (56, 28).
        const auto pixel = con.screenImage()[pixelOffset((column - 1) * 8 + x, (row - 1) * 14 + y)];
        if (pixel != (set ? ink : 0)) return false;
      }
    }
    return true;
  }

  // Must stay declared before con, whose initializer uses it; members are built in declaration
  // order.
  HeadlessHost host{""};
  Console con{host};
};

TEST_F(ConsoleText, ModeSelectionGivesTheInitialState) {
  EXPECT_EQ(con.textCursor(), (TextCursor{1, 1}));
  EXPECT_EQ(con.foreground(), 15);
  // The 16 colours of mode 9, index 0 to 15.
  const Palette mode9{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  EXPECT_EQ(con.palette(), mode9);
  // basePalette is the 64-colour set, with its own numbering: its entry 20 is the brown that mode
  // 9 shows as colour 6.
  EXPECT_EQ(basePalette[8], 0x000055u);
  EXPECT_EQ(basePalette[20], 0xAA5500u);
  EXPECT_EQ(basePalette[63], 0xFFFFFFu);
  EXPECT_FLOAT_EQ(con.graphicsCursor().x, 320.0f);
  EXPECT_FLOAT_EQ(con.graphicsCursor().y, 175.0f);
}

TEST_F(ConsoleText, PrintedCharactersFillTheirCellsInTheForeground) {
  con.setColour(14, std::nullopt);
  con.locate(3, 7);
  con.printText(" Z=", false);
  EXPECT_TRUE(cellShows(3, 7, ' ', 14));
  EXPECT_TRUE(cellShows(3, 8, 'Z', 14));
  EXPECT_TRUE(cellShows(3, 9, '=', 14));
  EXPECT_EQ(con.textCursor(), (TextCursor{3, 10}));
}

TEST_F(ConsoleText, TextThatDoesNotFitStartsOnTheNextRow) {
  con.locate(3, 67);
  con.printText(" m = ", false);
  EXPECT_EQ(con.textCursor(), (TextCursor{3, 72}));
  // Only columns 72 to 80 are left, nine cells for ten characters, so the whole text moves to row
  // 4. The number brings a leading space, which puts '1' in column 2.
  con.printText(formatNumber(static_cast<float>(4.0 / 3.0)) + " ", false);  // 10 characters
  EXPECT_EQ(con.textCursor(), (TextCursor{4, 11}));
  EXPECT_TRUE(cellShows(4, 2, '1', 15));
  // A text that fits exactly is not moved.
  con.locate(5, 71);
  con.printText("0123456789", false);
  EXPECT_TRUE(cellShows(5, 80, '9', 15));
  // A text longer than a row is not shortened: it wraps.
  con.locate(6, 1);
  // 80 characters fill row 6 and the other five end in column 5 of row 7.
  con.printText(std::string(85, 'x'), false);
  EXPECT_EQ(con.textCursor(), (TextCursor{7, 6}));
}

TEST_F(ConsoleText, LineBreaksMoveToTheStartOfTheNextRow) {
  con.printText(std::string(71, 'c'), true);
  EXPECT_EQ(con.textCursor(), (TextCursor{2, 1}));
}

TEST_F(ConsoleText, TextEndingInColumn80HoldsTheLineBreak) {
  con.locate(5, 71);
  con.printText("0123456789", false);
  // There is no column 81, so the cursor stays on 80 and the held flag tells this apart from a
  // cursor merely placed there.
  EXPECT_EQ(con.textCursor(), (TextCursor{5, 80}));
  EXPECT_TRUE(con.cursorHeld());
  con.printText("", true);  // one line break, not two
  EXPECT_EQ(con.textCursor(), (TextCursor{6, 1}));
  EXPECT_FALSE(con.cursorHeld());

  con.locate(7, 80);
  con.printText("a", false);
  EXPECT_TRUE(con.cursorHeld());
  con.printText("b", false);  // the held break comes before the next text
  EXPECT_TRUE(cellShows(8, 1, 'b', 15));
  EXPECT_EQ(con.textCursor(), (TextCursor{8, 2}));

  con.locate(9, 80);
  con.printText("a", true);  // the character's own break: still one
  EXPECT_EQ(con.textCursor(), (TextCursor{10, 1}));
}

TEST_F(ConsoleText, BreaksOnTheLastRowsScrollRows1To24Only) {
  con.locate(2, 1);
  con.printText("A", false);
  con.locate(25, 1);
  con.printText("Z", false);
  con.drawLine(0, 200, 639, 200, 4);  // graphics scroll with the text
  con.locate(24, 1);
  con.printText("B", true);
  EXPECT_EQ(con.textCursor(), (TextCursor{24, 1}));
  EXPECT_TRUE(cellShows(1, 1, 'A', 15));
  EXPECT_TRUE(cellShows(23, 1, 'B', 15));
  EXPECT_TRUE(cellShows(24, 1, ' ', 15));
  EXPECT_TRUE(cellShows(25, 1, 'Z', 15));  // row 25 does not move
  // A scroll moves the picture up one text row, 14 pixels: the line drawn at y = 200 is now at
  // 186.
  EXPECT_EQ(con.screenImage()[pixelOffset(100, 186)], 4);
  EXPECT_EQ(con.screenImage()[pixelOffset(100, 200)], 0);

  con.locate(25, 2);
  con.printText("Y", true);  // a break on row 25 scrolls too and leaves row 24
  EXPECT_EQ(con.textCursor(), (TextCursor{24, 1}));
  EXPECT_TRUE(cellShows(25, 2, 'Y', 15));
  EXPECT_TRUE(cellShows(22, 1, 'B', 15));
}

TEST_F(ConsoleText, PrintZonesStartEvery14Columns) {
  struct Case {
    int from;
    int to;
    int row;
  };
  // Zones start at columns 1, 15, 29, 43 and 57. A cursor already on a start goes to the next one,
  // 43 to 57; from 57 and 68 it goes to column 80, and from 80 to the next row.
  for (const Case c : {Case{41, 43, 3}, Case{43, 57, 3}, Case{1, 15, 3}, Case{57, 80, 3},
                       Case{68, 80, 3}, Case{80, 1, 4}}) {
    con.locate(3, c.from);
    con.advanceToPrintZone();
    EXPECT_EQ(con.textCursor(), (TextCursor{c.row, c.to})) << "from column " << c.from;
  }
  con.locate(5, 80);
  con.printText("x", false);
  con.advanceToPrintZone();  // a held cursor only makes its break
  EXPECT_EQ(con.textCursor(), (TextCursor{6, 1}));
}

TEST_F(ConsoleText, LocateAcceptsTheGridAndRow25) {
  struct Case {
    double row;
    double column;
    bool ok;
  };
  // 0.4 is refused although it is above 0. 1e30 and NaN have no int value, and converting them
  // would be undefined, so the range must be checked on the double.
  for (const Case c : {Case{25, 1, true}, Case{1, 80, true}, Case{24.5, 2.5, true},
                       Case{26, 1, false}, Case{0, 1, false}, Case{1, 0, false},
                       Case{1, 81, false}, Case{0.4, 1, false}, Case{1e30, 1, false},
                       Case{std::nan(""), 1, false}}) {
    // A known position, so that a refused locate can be seen to leave the cursor alone.
    con.locate(10, 10);
    con.locate(c.row, c.column);
    if (c.ok) {
      EXPECT_EQ(con.pendingError(), 0) << c.row << "," << c.column;
    } else {
      EXPECT_EQ(con.pendingError(), 5) << c.row << "," << c.column;
      EXPECT_EQ(con.textCursor(), (TextCursor{10, 10}));
      // Without this the error would stay pending and the next case's locate calls would be
      // ignored.
      con.endStep(1);
    }
  }
  EXPECT_EQ(host.errors().size(), 7u);
}

TEST_F(ConsoleText, ColoursAndTheBackgroundPaletteEntry) {
  con.setColour(3, 8);
  EXPECT_EQ(con.foreground(), 3);
  EXPECT_EQ(con.palette()[0], 0x000055u);  // every pixel of index 0 shows dark blue
  con.setColour(15, 63);
  EXPECT_EQ(con.palette()[0], 0xFFFFFFu);
  // Foregrounds run from 0 to 15 but backgrounds from 0 to 63, as they pick from the 64-colour
  // set.
  con.setColour(16, std::nullopt);
  EXPECT_EQ(con.pendingError(), 5);
  con.endStep(1);
  con.setColour(std::nullopt, 64);
  EXPECT_EQ(con.pendingError(), 5);
  con.endStep(2);
  EXPECT_EQ(con.foreground(), 15);
  EXPECT_EQ(con.palette()[0], 0xFFFFFFu);
}

TEST_F(ConsoleText, NothingHappensWhileAnErrorIsPending) {
  const ScreenImage before = con.screenImage();
  con.raiseError(kOverflow);
  con.printText("text", true);
  con.locate(5, 5);
  con.setColour(2, 1);
  con.drawLine(0, 0, 100, 100);
  con.drawCircle(50, 50, 5);
  con.clearViewport();
  // A marker value: it must still be 7 after readNumber().
  float value = 7;
  con.readNumber(value);
  EXPECT_EQ(con.pollKey(), "");
  EXPECT_EQ(con.screenImage(), before);
  EXPECT_EQ(con.textCursor(), (TextCursor{1, 1}));
  EXPECT_EQ(con.foreground(), 15);
  EXPECT_EQ(value, 7);
}

TEST_F(ConsoleText, ViewportClearingFillsOnlyTheViewport) {
  con.drawLine(0, 100, 639, 100, 2);
  con.locate(7, 7);
  con.setViewport(0, 30, 31, 349);
  con.clearViewport();
  EXPECT_EQ(con.textCursor(), (TextCursor{1, 1}));
  EXPECT_EQ(con.screenImage()[pixelOffset(31, 100)], 0);
  EXPECT_EQ(con.screenImage()[pixelOffset(0, 100)], 0);
  EXPECT_EQ(con.screenImage()[pixelOffset(32, 100)], 2);

  con.setViewport(649, 30, 639, 349);  // off the screen: refused
  EXPECT_EQ(con.pendingError(), 5);
  con.endStep(426);
  // Coordinates are relative to the viewport, so y = 70 lands on screen row 30 + 70 = 100, and x
  // is cut at 31.
  con.drawLine(-5, 70, 100, 70, 4);  // still clipped to the old viewport, origin (0, 30)
  EXPECT_EQ(con.screenImage()[pixelOffset(31, 100)], 4);
  EXPECT_EQ(con.screenImage()[pixelOffset(32, 100)], 2);
  EXPECT_EQ(con.viewport().x2, 31);

  con.setViewport(639, 349, 600, 300);  // corners in any order
  EXPECT_EQ(con.viewport().x1, 600);
  EXPECT_EQ(con.viewport().y1, 300);
  con.clearViewport();
  // The centre of the 40 by 50 viewport, relative to its own corner rather than to the screen.
  EXPECT_FLOAT_EQ(con.graphicsCursor().x, 20.0f);
  EXPECT_FLOAT_EQ(con.graphicsCursor().y, 25.0f);
}

}  // namespace
}  // namespace schemes
