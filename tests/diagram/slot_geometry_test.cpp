// Tapping a slot's column on the screen: the slot whose line is nearest,
// from the run's own scale of the diagram.
#include "diagram/slot_geometry.h"

#include <gtest/gtest.h>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"

namespace schemes {
namespace {

WindingModel modelOf(const char* slots, const char* polePairs, const char* coilPitch) {
  HeadlessRun run(valueKeys({slots, polePairs, coilPitch}));
  run.run();
  return run.program().m;
}

TEST(SlotAtPixelColumn, TheNearestSlotLineWithinHalfASlotPitch) {
  // 24 / 2 / 5: slot k's line at 44.17 + 24.17 (k - 1) pixels.
  const WindingModel m = modelOf("24", "2", "5");
  const struct {
    double x;
    int slot;
  } cases[] = {{44.17, 1}, {165.0, 6}, {153.0, 6}, {176.9, 6}, {600.0, 24}, {611.0, 24},
               {32.5, 1},  {31.5, 0},  {613.0, 0}, {0, 0},     {639, 0}};
  for (const auto& c : cases) EXPECT_EQ(slotAtPixelColumn(m, c.x), c.slot) << c.x;
  // 48 / 4 / 5: the slots 12.08 pixels apart, slot 48's line at 600.
  const WindingModel wide = modelOf("48", "4", "5");
  EXPECT_EQ(slotAtPixelColumn(wide, 600.0), 48);
  EXPECT_EQ(slotAtPixelColumn(wide, 600.0 - 12.08 * 47), 1);
  EXPECT_EQ(slotAtPixelColumn(wide, 600.0 - 12.08 * 20 + 5), 28);
}

TEST(SlotAtPixelColumn, NoSlotBeforeTheDiagramHasItsScale) {
  EXPECT_EQ(slotAtPixelColumn(WindingModel{}, 100), 0);
}

}  // namespace
}  // namespace schemes
