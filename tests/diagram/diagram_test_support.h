// For the diagram tests: pixel helpers and snapshots of the screen taken
// during whole runs (tests/test_support/typed_winding.h gives a console with
// a winding typed in and its tables built).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"

namespace schemes::diagram_testing {

inline int pixelOf(const ScreenImage& image, int x, int y) {
  return image[pixelOffset(x, y)];
}

// Whether a 16-bit line style sets the i-th pixel of a line (0 = the first).
inline bool styleSets(std::uint16_t style, int i) {
  return (style >> (15 - i % 16)) & 1u;
}

// The screen at every end of step `step` in a whole run, in order.
struct Snapshot {
  int phase;
  ScreenImage image;
};
inline std::vector<Snapshot> snapshotsAtStep(const std::string& keys, int step) {
  HeadlessRun run(keys);
  std::vector<Snapshot> snapshots;
  run.onStep([&](int s, const Run& r) {
    if (s == step) snapshots.push_back({static_cast<int>(r.m.phase), r.console.screenImage()});
  });
  run.run();
  return snapshots;
}

}  // namespace schemes::diagram_testing
