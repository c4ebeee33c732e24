// What schemes-render takes from the tracing: the winding table (each coil
// side in tracing order, with its slot and direction), and the end of the
// run right after a given number of tracing steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "diagram/traced_step.h"
#include "diagram/winding_factor.h"

namespace schemes {

class RenderTracing : public TraceObserver {
 public:
  // With `lastStep`, the run ends right after that tracing step, all phases
  // counted (0: as the first step begins, before it draws anything). The
  // console must be the one the run draws on.
  RenderTracing(Console& console, std::optional<int> lastStep);

  void stepBegins(int phase, int stepInPhase, int overallStep, float stepDelay) override;
  void stepDrawn(const TracedStep& step) override;

  // The table as CSV: the header "phase,side,slot,direction", then one line
  // per coil side traced ("U,1,1,up"), the slot written as the program
  // writes numbers, without spaces.
  std::string tableCsv() const;

 private:
  struct CoilSide {
    int phase;
    float slot;
    bool upwards;
  };

  Console& console_;
  std::optional<int> lastStep_;
  std::vector<CoilSide> sides_;
};

// The comment line that goes before the table's header: each phase's
// winding factor of the fundamental to three decimals and, where it is not
// 0, the electrical angle of its EMF to one decimal ("# winding factor of
// the fundamental: U 0.837 at 15.0 deg, ..."). Empty when no phase has a
// coil side (the tracing never began).
std::string windingFactorComment(const std::array<PhaseEmf, 3>& emfs);

}  // namespace schemes
