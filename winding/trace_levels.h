// The levels of the trace tables, in units of levelHeight down the screen:
// 1 the apex above the slots, 1.75 to 3.25 the slots, 4 the apex below
// them, 4.199 to 4.901 the buses of the three phases, 5.2 the leads.
#pragma once

namespace schemes {

// The level profile swings about the middle of the slots, from the apex
// below them (at 0) to the apex above (at pi).
inline constexpr double kSlotMiddleLevel = 2.5;
inline constexpr double kProfileSwing = 1.5;
inline constexpr float kBottomApexLevel = 4;
static_assert(kSlotMiddleLevel + kProfileSwing == kBottomApexLevel);

// Where a terminal's lead ends, below every bus.
inline constexpr float kLeadLevel = 5.2f;

inline bool isLeadLevel(float level) {
  return level >= kLeadLevel;
}
// Buses run below the bottom end connections and above the leads.
inline bool isBusLevel(float level) {
  return level > kBottomApexLevel && level < kLeadLevel;
}

}  // namespace schemes
