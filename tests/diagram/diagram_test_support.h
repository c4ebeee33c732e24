// For the diagram tests: a console on which a winding has been typed in and
// its trace tables built, so that one diagram operation can be called at a
// time; pixel helpers; and snapshots of the screen taken during whole runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/headless/headless_host.h"
#include "flow/headless_run.h"
#include "winding/phase_bus_levels.h"
#include "winding/trace_tables.h"
#include "winding/winding_parameters.h"

namespace schemes::diagram_testing {

// Z, p' and y1 as typed; `moreKeys` are left for the tracer's key checks.
struct TypedWinding {
  TypedWinding(const std::string& slots, const std::string& polePairs, const std::string& coilPitch,
               const std::string& moreKeys = "")
      : host(keysForParameters(slots, polePairs, coilPitch) + moreKeys),
        console(host),
        run(console) {
    console.setScreenMode(9);
    readWindingParameters(run);
    buildTraceTables(run);
  }

  // The phase loop's set-up of one phase.
  void startPhase(int phase) {
    run.m.phase = static_cast<float>(phase);
    setPhaseBusLevels(run, run.m.phase);
  }

  int pixel(int x, int y) const { return console.screenImage()[pixelOffset(x, y)]; }

  HeadlessHost host;
  Console console;
  Run run;
};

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
