// The whole program on the headless console, delays in virtual time: from
// the start-up to the first wait after the finished diagram.
#include <benchmark/benchmark.h>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"

namespace {

void runScheme(benchmark::State& state, const char* slots, const char* polePairs,
               const char* coilPitch) {
  const std::string keys = schemes::valueKeys({slots, polePairs, coilPitch});
  for (auto _ : state) {
    schemes::HeadlessRun run(keys);
    run.run();
    benchmark::DoNotOptimize(run.console().screenImage().data());
  }
}

BENCHMARK_CAPTURE(runScheme, Z24_p2_y5, "24", "2", "5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runScheme, Z1000_p2_y5, "1000", "2", "5")->Unit(benchmark::kMillisecond);

}  // namespace
