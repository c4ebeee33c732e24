#include "flow/legend.h"

#include <cstdint>

namespace schemes {

namespace {

constexpr int kWhite = 15;
constexpr std::uint16_t kDotted = 0x8888;  // one pixel in four

}  // namespace

// Each pictogram is given relative to its own x-origin; y is absolute. The
// solid elements use the current colour, which the header has left white.
void drawLegend(Run& run) {
  Console& con = run.console;
  // clang-format off

  // A lap coil: up, over the roof, down, under itself and into a second turn.
  constexpr float a = -10;
  con.drawLine(a + 15, 15, a + 15, 5);  con.endStep(21);
  con.drawLine(a + 15, 5, a + 20, 1);   con.endStep(22);
  con.drawLine(a + 20, 1, a + 25, 5);   con.endStep(23);
  con.drawLine(a + 25, 5, a + 25, 15);  con.endStep(24);
  con.drawLine(a + 25, 15, a + 21, 19); con.endStep(25);
  con.drawLine(a + 21, 19, a + 18, 15); con.endStep(26);
  con.drawLine(a + 18, 15, a + 18, 5);  con.endStep(27);
  con.drawLine(a + 18, 5, a + 23, 1);   con.endStep(28);

  // A single-layer slot: lips, walls and floor, and one round conductor.
  constexpr float b = 20;
  con.drawLine(b + 1, 3, b + 3, 3);     con.endStep(31);
  con.drawLine(b + 3, 3, b + 3, 17);    con.endStep(32);
  con.drawLine(b + 3, 17, b + 11, 17);  con.endStep(33);
  con.drawLine(b + 11, 17, b + 11, 3);  con.endStep(34);
  con.drawLine(b + 11, 3, b + 13, 3);   con.endStep(35);
  con.drawCircle(b + 7, 13, 3);         con.endStep(36);

  // A short-pitched coil: two dotted lines mark the full pitch, the coil is
  // narrower; its left side covers the first dotted line.
  constexpr float c = 10;
  con.drawLine(c + 30, 18, c + 30, 0, kWhite, kDotted); con.endStep(40);
  con.drawLine(c + 40, 18, c + 40, 0, kWhite, kDotted); con.endStep(41);
  con.drawLine(c + 30, 15, c + 30, 5);  con.endStep(42);
  con.drawLine(c + 30, 5, c + 34, 1);   con.endStep(43);
  con.drawLine(c + 34, 1, c + 38, 5);   con.endStep(44);
  con.drawLine(c + 38, 5, c + 38, 15);  con.endStep(45);
  // clang-format on
}

}  // namespace schemes
