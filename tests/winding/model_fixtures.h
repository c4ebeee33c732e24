// Helpers for the tests of the winding model; the consoles with typed
// parameters are in tests/test_support/typed_winding.h.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support/typed_winding.h"
#include "winding/winding_model.h"

namespace schemes {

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
