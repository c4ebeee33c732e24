// A headless console on which the winding parameters have been typed as a
// user types them, for tests that call one operation of the program at a
// time.
#pragma once

#include <string>
#include <vector>

#include "console/headless/headless_host.h"
#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "winding/phase_bus_levels.h"
#include "winding/trace_tables.h"
#include "winding/run.h"
#include "winding/winding_parameters.h"

namespace schemes {

// Z, p' and y1 typed into readWindingParameters; `moreKeys` stay in the
// script for the tracer's key checks. Every step number from then on is
// kept in `steps`.
struct TypedWinding {
  TypedWinding(const std::string& slots, const std::string& polePairs,
               const std::string& coilPitch, const std::string& moreKeys = "",
               HeadlessOptions options = {})
      : host(valueKeys({slots, polePairs, coilPitch}) + moreKeys, options),
        console(host),
        run(console) {
    console.setScreenMode(9);
    console.setStepObserver([this](int step) { steps.push_back(step); });
    readWindingParameters(run);
  }
  TypedWinding(const TypedWinding&) = delete;
  TypedWinding& operator=(const TypedWinding&) = delete;

  int pixel(int x, int y) const { return console.screenImage()[pixelOffset(x, y)]; }

  HeadlessHost host;
  Console console;
  schemes::Run run;
  std::vector<int> steps;
};

// The same with the trace tables of phase 1 built; `steps` keeps only what
// comes after.
struct BuiltWinding : TypedWinding {
  BuiltWinding(const std::string& slots, const std::string& polePairs,
               const std::string& coilPitch, const std::string& moreKeys = "",
               HeadlessOptions options = {})
      : TypedWinding(slots, polePairs, coilPitch, moreKeys, options) {
    build(GroupConnection::kAlternate);
  }
  // With the coil groups joined as `groups`.
  BuiltWinding(const std::string& slots, const std::string& polePairs, const std::string& coilPitch,
               GroupConnection groups)
      : TypedWinding(slots, polePairs, coilPitch) {
    build(groups);
  }

  // The phase loop's set-up of one phase.
  void startPhase(int phase) {
    run.m.phase = static_cast<float>(phase);
    setPhaseBusLevels(run, run.m.phase);
  }

 private:
  void build(GroupConnection groups) {
    run.m.groupConnection = groups;
    buildTraceTables(run);
    steps.clear();
  }
};

}  // namespace schemes
