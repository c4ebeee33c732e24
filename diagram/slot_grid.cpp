#include "diagram/slot_grid.h"

#include <string>

namespace schemes {

namespace {

constexpr int kOddSlotRow = 12;
constexpr int kEvenSlotRow = 13;
// Pixels per text column as the numbers are placed: 8.1, not the cell's 8.
constexpr double kPixelsPerColumn = 8.1;

constexpr int kSlotLineColour = 3;
constexpr std::uint16_t kSlotLineStyle = 0x8888;
constexpr int kPolePairLineColour = 2;
constexpr std::uint16_t kPolePairLineStyle = 0xFF99;

}  // namespace

// Steps b to b + 10. The number of slot k goes half a slot pitch left of its
// line, shifted right by numberColumnStep columns.
void printSlotNumbers(Run& run, int b) {
  Console& con = run.console;
  WindingModel& m = run.m;
  if (!(m.slotCount < 50)) return;
  con.endStep(b);
  float k = 0;
  const double h = m.halfSlotCount;
  countedLoop(con, b + 1, k, 1, h + h, [&] {
    m.slotNumberColumnRaw = static_cast<float>(
        (double{m.diagramLeft} + double{k} * double{m.slotPairWidth} / 2) / kPixelsPerColumn);
    con.endStep(b + 2);
    run.store(m.slotNumberColumn, con.roundToInt16(m.slotNumberColumnRaw));
    con.endStep(b + 4);
    const double column = double{m.slotNumberColumn} + double{m.numberColumnStep};
    // clang-format off
    if (isEven(k)) {
      con.endStep(b + 5);
      con.locate(kEvenSlotRow, column);  con.endStep(b + 6);
    } else {
      con.locate(kOddSlotRow, column);   con.endStep(b + 8);
    }
    con.printText(formatNumber(k) + " ", false);
    con.printText("", true);             con.endStep(b + 10);
    // clang-format on
  });
}

void drawSlotGrid(Run& run) {
  Console& con = run.console;
  const WindingModel& m = run.m;
  const double w = m.slotPairWidth;
  const double levelHeight = m.levelHeight;

  // One dotted line per slot, across the band in which the coil sides lie.
  float k = 0;
  countedLoop(con, 191, k, 2, double{m.slotCount} + 1, [&] {
    const auto x = static_cast<float>(double{m.diagramLeft} + double{k} * w / 2);
    con.drawLine(x, static_cast<float>(levelHeight * 1.75), x,
                 static_cast<float>(levelHeight * 3.25), kSlotLineColour, kSlotLineStyle);
    con.endStep(192);
  });

  // A longer patterned line at each pole-pair boundary, half a slot pitch
  // before the pole pair's first slot.
  float i = 0;
  countedLoop(con, 196, i, 1, double{m.polePairs} + 1, [&] {
    const auto offset =
        static_cast<float>((double{i} - 1) * double{m.halfSlotCount} / double{m.polePairs});
    con.endStep(197);
    const auto x = static_cast<float>(double{m.diagramLeft} + (double{offset} + 0.75) * w);
    con.drawLine(x, static_cast<float>(levelHeight * 0.5), x, static_cast<float>(levelHeight * 5.5),
                 kPolePairLineColour, kPolePairLineStyle);
    con.endStep(198);
  });
}

}  // namespace schemes
