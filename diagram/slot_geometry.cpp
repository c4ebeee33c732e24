/*
 * Converts between x units, slot numbers and pixel columns; both slot lookups share one linear
 * formula, and only wrappedSlot folds round the stator.
 */
#include "diagram/slot_geometry.h"

#include <cmath>

#include "diagram/phase_tracer.h"

namespace schemes {

double lastSlotNumber(const WindingModel& m) {
  return double{m.halfSlotCount} + double{m.halfSlotCount};
}

double slotAtXPosition(double u) {
  return 2 * u - 1;
}

double unwrappedSlotOf(const WindingModel& m, float x, double phase) {
  return slotAtXPosition(double{x} + phaseOffsetOf(m, phase));
}

float wrappedSlot(const WindingModel& m, double unwrappedSlot) {
  const double lastSlot = lastSlotNumber(m);
  double slot = unwrappedSlot;
  // The ceil keeps exact multiples on the last slot instead of 0: with 24 slots, 48 gives 24 and
  // 49 gives 1.
  if (lastSlot > 0 && slot > lastSlot) slot -= std::ceil(slot / lastSlot - 1) * lastSlot;
  return static_cast<float>(slot);
}

int slotAtPixelColumn(const WindingModel& m, double x) {
  const double w = m.slotPairWidth;
  if (!(w > 0) || !std::isfinite(w)) return 0;
  // Pixel x = diagramLeft + u w.
  const double slot = std::nearbyint(slotAtXPosition((x - double{m.diagramLeft}) / w));
  // Negated so that NaN also returns 0 and never reaches the cast.
  if (!(slot >= 1 && slot <= lastSlotNumber(m))) return 0;
  return static_cast<int>(slot);
}

}  // namespace schemes
