// Consoles and runs with the winding parameters typed as a user types them,
// for tests of the winding model that need no whole run.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless/headless_host.h"
#include "flow/headless_run.h"
#include "winding/trace_tables.h"
#include "winding/winding_model.h"
#include "winding/winding_parameters.h"

namespace schemes {

struct TypedParameters {
  // Types Z, p' and y1 into readWindingParameters; every step number from
  // then on is kept in steps.
  TypedParameters(const std::string& slots, const std::string& polePairs,
                  const std::string& coilPitch, HeadlessOptions options = {})
      : host(keysForParameters(slots, polePairs, coilPitch), options), console(host), run(console) {
    console.setScreenMode(9);
    console.setStepObserver([this](int step) { steps.push_back(step); });
    readWindingParameters(run);
  }

  HeadlessHost host;
  Console console;
  Run run;
  std::vector<int> steps;
};

// The same with the trace tables of phase 1 built; steps keeps only what
// comes after.
struct BuiltTables : TypedParameters {
  BuiltTables(const std::string& slots, const std::string& polePairs, const std::string& coilPitch,
              HeadlessOptions options = {})
      : TypedParameters(slots, polePairs, coilPitch, options) {
    buildTraceTables(run);
    steps.clear();
  }
};

// Entries first..last of a table, for comparing with a list.
inline std::vector<float> entries(const TraceTable& table, int first, int last) {
  return {table.begin() + first, table.begin() + last + 1};
}

// Z = 48, p = 4: the buses of junctions 1 and 3 (odd) and 2 (even), and the
// leads at points 1 and 47.
inline void expectFourPolePairBuses(const TraceTable& levels, const std::vector<float>& oddBus,
                                    const std::vector<float>& evenBus) {
  EXPECT_EQ(entries(levels, 11, 13), oddBus);
  EXPECT_EQ(entries(levels, 23, 25), evenBus);
  EXPECT_EQ(entries(levels, 35, 37), oddBus);
  EXPECT_EQ(levels[1], 5.2f);
  EXPECT_EQ(levels[47], 5.2f);
}

}  // namespace schemes
