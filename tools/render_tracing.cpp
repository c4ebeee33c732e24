/*
 * Records the coil sides while the run is traced, ends the run at a chosen step, and afterwards
 * writes the sides as CSV. The two step callbacks fill the list that tableCsv reads, so the table
 * is complete only after the run. The winding factor line is formatted separately, from the EMFs
 * passed in.
 */
#include "tools/render_tracing.h"

#include <cmath>
#include <cstdio>

#include "console/number_format.h"

namespace schemes {

RenderTracing::RenderTracing(Console& console, std::optional<int> lastStep)
    : console_(console), lastStep_(lastStep) {}

void RenderTracing::stepBegins(int, int, int overallStep, float) {
  // Steps count from 1, so a limit of 0 can only be caught here; an unset limit equals no number.
  if (lastStep_ == 0 && overallStep == 1) console_.endProgram();
}

void RenderTracing::stepDrawn(const TracedStep& step) {
  // Stored before the end is checked, so the last step's side is still in the table.
  if (step.kind == SegmentKind::kCoilSide) sides_.push_back({step.phase, step.slot, step.upwards});
  if (lastStep_ == step.overallStep) console_.endProgram();
}

std::string RenderTracing::tableCsv() const {
  std::string csv = "phase,side,slot,direction\n";
  int phase = 0;
  int side = 0;
  for (const CoilSide& s : sides_) {
    // Numbering restarts with each phase: phases 1, 1, 2 give sides 1, 2, 1.
    side = s.phase == phase ? side + 1 : 1;
    phase = s.phase;
    std::string slot = formatNumber(s.slot);
    if (slot.starts_with(' ')) slot.erase(0, 1);
    csv += "UVW"[phase - 1];
    csv += ',' + std::to_string(side) + ',' + slot + ',' + (s.upwards ? "up" : "down") + '\n';
  }
  return csv;
}

std::string windingFactorComment(const std::array<PhaseEmf, 3>& emfs) {
  if (emfs[0].sides == 0 && emfs[1].sides == 0 && emfs[2].sides == 0) return {};
  std::string line = "# winding factor of the fundamental:";
  for (std::size_t i = 0; i < emfs.size(); ++i) {
    char text[64];
    // Below 0.0005 the factor prints as 0.000, and an angle would mean nothing.
    if (emfs[i].windingFactor >= 0.0005) {
      // 359.96 degrees is written 0.0, not 360.0.
      const double tenths = std::round(emfs[i].angleDegrees * 10);
      std::snprintf(text, sizeof text, " %c %.3f at %.1f deg", "UVW"[i], emfs[i].windingFactor,
                    std::fmod(tenths, 3600) / 10);
    } else {
      std::snprintf(text, sizeof text, " %c %.3f", "UVW"[i], emfs[i].windingFactor);
    }
    line += text;
    line += i + 1 < emfs.size() ? "," : "\n";
  }
  return line;
}

}  // namespace schemes
