#include "diagram/winding_factor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "diagram/coil_segment.h"
#include "diagram/slot_geometry.h"
#include "diagram/tracing_report.h"

namespace schemes {

PhaseEmf phaseEmf(const std::vector<DrawnCoilSide>& sides, double polePairs, double slotCount) {
  PhaseEmf emf;
  emf.sides = static_cast<int>(sides.size());
  if (sides.empty()) return emf;
  const double slotAngle = 2 * std::numbers::pi * polePairs / slotCount;
  double re = 0;
  double im = 0;
  for (const DrawnCoilSide& side : sides) {
    const double angle = slotAngle * (side.slot - 1);
    const double sign = side.upwards ? 1 : -1;
    re += sign * std::cos(angle);
    im += sign * std::sin(angle);
  }
  emf.windingFactor = std::hypot(re, im) / static_cast<double>(sides.size());
  // A sum that cancels has no direction; below the rounding of the sum
  // itself it counts as zero.
  if (emf.windingFactor > 1e-12) {
    const double degrees = std::atan2(im, re) * 180 / std::numbers::pi;
    emf.angleDegrees = degrees < 0 ? degrees + 360 : degrees;
  } else {
    emf.windingFactor = 0;
  }
  return emf;
}

std::array<PhaseEmf, 3> phaseEmfs(const WindingModel& m) {
  const double lastSlot = double{m.halfSlotCount} + double{m.halfSlotCount};
  // The tracer's steps k = 1 .. 2h - 2, each reading points k and k + 1.
  const int steps = std::min(TracingReport::stepCount(lastSlot - 2), kTableSize - 2);
  std::array<PhaseEmf, 3> emfs;
  // The tables are complete once the phase loop has begun.
  if (!(m.phase >= 1)) return emfs;
  for (int phase = 1; phase <= 3; ++phase) {
    std::vector<DrawnCoilSide> sides;
    for (int k = 1; k <= steps; ++k) {
      const auto at = static_cast<std::size_t>(k);
      if (!isCoilSide(m.traceX[at], m.traceX[at + 1])) continue;
      sides.push_back({unwrappedSlotOf(m, m.traceX[at], phase),
                       isFalling(m.traceLevel[at], m.traceLevel[at + 1])});
    }
    emfs[static_cast<std::size_t>(phase - 1)] = phaseEmf(sides, m.polePairs, lastSlot);
  }
  return emfs;
}

}  // namespace schemes
