#include "console/web/slot_column.h"

#include <cmath>

namespace schemes {

int slotAtColumn(const WindingModel& m, double x) {
  const double w = m.slotPairWidth;
  if (!(w > 0) || !std::isfinite(w)) return 0;
  // Pixel x = diagramLeft + u w, and x position u stands on slot 2u - 1.
  const double slot = std::nearbyint(2 * (x - double{m.diagramLeft}) / w - 1);
  const double lastSlot = double{m.halfSlotCount} + double{m.halfSlotCount};
  if (!(slot >= 1 && slot <= lastSlot)) return 0;
  return static_cast<int>(slot);
}

}  // namespace schemes
