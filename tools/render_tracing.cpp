#include "tools/render_tracing.h"

#include "console/number_format.h"

namespace schemes {

RenderTracing::RenderTracing(Console& console, std::optional<int> lastStep)
    : console_(console), lastStep_(lastStep) {}

void RenderTracing::stepBegins(int, int, int overallStep, float) {
  if (lastStep_ == 0 && overallStep == 1) console_.endProgram();
}

void RenderTracing::stepDrawn(const TracedStep& step) {
  if (step.kind == SegmentKind::kCoilSide) sides_.push_back({step.phase, step.slot, step.upwards});
  if (lastStep_ == step.overallStep) console_.endProgram();
}

std::string RenderTracing::tableCsv() const {
  std::string csv = "phase,side,slot,direction\n";
  int phase = 0;
  int side = 0;
  for (const CoilSide& s : sides_) {
    side = s.phase == phase ? side + 1 : 1;
    phase = s.phase;
    std::string slot = formatNumber(s.slot);
    if (slot.starts_with(' ')) slot.erase(0, 1);
    csv += "UVW"[phase - 1];
    csv += ',' + std::to_string(side) + ',' + slot + ',' + (s.upwards ? "up" : "down") + '\n';
  }
  return csv;
}

}  // namespace schemes
