// The screen timeline of the largest diagram the tables hold nearly: Z = 996,
// p' = 1, y1 = 415, traced to the end (2,982 steps and the slot grid before
// them). What the record costs in memory and in recording time, and how
// long a position takes to come back, with and without its frame conversion.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "console/frame.h"
#include "console/headless/headless_run.h"
#include "console/screen_timeline.h"
#include "console/typed_keys.h"

namespace schemes {
namespace {

const std::string& keys996() {
  static const std::string keys = valueKeys({"996", "1", "415"});
  return keys;
}

class Recorder : public TraceObserver {
 public:
  explicit Recorder(const Console& console) : console_(console) {}
  void stepBegins(int, int, int overallStep, float) override {
    if (overallStep == 1) timeline.record(console_.screenImage(), console_.palette());
  }
  void stepDrawn(const TracedStep&) override {
    timeline.record(console_.screenImage(), console_.palette());
  }
  ScreenTimeline timeline;

 private:
  const Console& console_;
};

const ScreenTimeline& recorded996() {
  static const ScreenTimeline* timeline = [] {
    HeadlessRun run(keys996());
    Recorder recorder(run.console());
    run.observeTracing(recorder);
    run.run();
    return new ScreenTimeline(std::move(recorder.timeline));
  }();
  return *timeline;
}

// The whole run, with the record and without it.
void run996(benchmark::State& state, bool recording) {
  for (auto _ : state) {
    HeadlessRun run(keys996());
    Recorder recorder(run.console());
    if (recording) run.observeTracing(recorder);
    run.run();
    benchmark::DoNotOptimize(recorder.timeline.size());
  }
}
BENCHMARK_CAPTURE(run996, withoutTimeline, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run996, recordingTimeline, true)->Unit(benchmark::kMillisecond);

// Random positions; the counters give the record's size.
void screenAtRandomPosition(benchmark::State& state, bool convert) {
  const ScreenTimeline& timeline = recorded996();
  auto image = std::make_unique<ScreenImage>();
  Palette palette{};
  Frame frame(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  std::mt19937 random(1);
  for (auto _ : state) {
    timeline.screenAt(random() % timeline.size(), *image, palette);
    if (convert) convertFrame(*image, palette, frame.data());
    benchmark::DoNotOptimize(image->data());
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["positions"] = static_cast<double>(timeline.size());
  state.counters["memoryMB"] = static_cast<double>(timeline.memoryBytes()) / (1 << 20);
}
BENCHMARK_CAPTURE(screenAtRandomPosition, screenOnly, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenAtRandomPosition, withFrame, true)->Unit(benchmark::kMicrosecond);

// With no whole screen kept after position 0 (as here: its changes stay
// well under the spacing), the last position but one replays the most.
void screenAtLongestReplay(benchmark::State& state) {
  const ScreenTimeline& timeline = recorded996();
  auto image = std::make_unique<ScreenImage>();
  Palette palette{};
  for (auto _ : state) {
    timeline.screenAt(timeline.size() - 2, *image, palette);
    benchmark::DoNotOptimize(image->data());
  }
}
BENCHMARK(screenAtLongestReplay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace schemes
