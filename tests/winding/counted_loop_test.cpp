// The counted loop with a single-precision variable.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "console/headless/headless_host.h"
#include "winding/winding_model.h"

namespace schemes {
namespace {

struct Passes {
  std::vector<float> values;
  std::vector<int> steps;
};

Passes loop(double lo, double hi) {
  HeadlessHost host("");
  Console con(host);
  Passes passes;
  con.setStepObserver([&](int step) { passes.steps.push_back(step); });
  float v = 0;
  countedLoop(con, 93, v, lo, hi, [&] { passes.values.push_back(v); });
  return passes;
}

TEST(CountedLoop, RunsFromTheLowerBoundWhileNotAboveTheUpper) {
  struct Case {
    double lo;
    double hi;
    std::vector<float> values;
  };
  const Case cases[] = {
      {1, 3, {1, 2, 3}},
      {1, 3.33, {1, 2, 3}},      // a bound that is not whole
      {1, 0, {}},                // upper bound below the start
      {1, std::nan(""), {}},     // a bound that is not a number
      {0.5, 2, {0.5f, 1.5f}},
      {2, 2, {2}},
  };
  for (const Case& c : cases) {
    const Passes passes = loop(c.lo, c.hi);
    EXPECT_EQ(passes.values, c.values) << c.lo << " to " << c.hi;
    EXPECT_EQ(passes.steps, std::vector<int>(c.values.size(), 93));  // at the start of every pass
  }
}

TEST(CountedLoop, EndsWhereAddingOneNoLongerChangesTheVariable) {
  // From 2^24 on a float does not grow by 1: the loop stops there instead of
  // running for ever.
  EXPECT_EQ(loop(16777214, 1e30).values, (std::vector<float>{16777214, 16777215, 16777216}));
  EXPECT_EQ(loop(16777214, std::numeric_limits<double>::infinity()).values.size(), 3u);
}

TEST(CountedLoop, TakesItsBoundsOnce) {
  HeadlessHost host("");
  Console con(host);
  float bound = 3;
  float v = 0;
  int passes = 0;
  countedLoop(con, 1, v, 1, bound, [&] {
    ++passes;
    bound = 10;  // changing the quantity does not move the bound
  });
  EXPECT_EQ(passes, 3);
}

}  // namespace
}  // namespace schemes
