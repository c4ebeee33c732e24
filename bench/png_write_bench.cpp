// Writing the finished 24/2/5 diagram as a PNG file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "console/headless/headless_run.h"
#include "console/headless/png_writer.h"
#include "console/typed_keys.h"

namespace {

// The diagram is drawn once before the timed loop, so an iteration covers only writing the
// finished screen, and each one writes to the same path.
void writePng(benchmark::State& state) {
  schemes::HeadlessRun run(schemes::valueKeys({"24", "2", "5"}));
  run.run();
  const std::string path = "/tmp/schemes_png_write_bench.png";
  for (auto _ : state) {
    const schemes::WriteResult result =
        schemes::writeScreenPng(path, run.console().screenImage(), run.console().palette(), 1);
    if (!result.ok) state.SkipWithError(result.error.c_str());
  }
  // Deleting after the loop keeps the removal out of the measured time.
  std::remove(path.c_str());
}

BENCHMARK(writePng)->Unit(benchmark::kMillisecond);

}  // namespace
