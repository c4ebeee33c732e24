// The frame conversion the window does for every changed frame, against a
// plain copy of a frame of the same size: the conversion should cost no
// more than twice the copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "console/frame.h"
#include "console/headless/headless_run.h"
#include "console/typed_keys.h"

namespace schemes {
namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

// The finished diagram for 24 slots, 2 pole pairs, pitch 5.
const Console& finishedRun() {
  static HeadlessRun* run = [] {
    auto* r = new HeadlessRun(valueKeys({"24", "2", "5"}));
    r->run();
    return r;
  }();
  return run->console();
}

ScreenImage noiseImage() {
  ScreenImage image;
  std::mt19937 random(1);
  for (std::uint8_t& pixel : image) pixel = static_cast<std::uint8_t>(random() & 15u);
  return image;
}

// The 32-bit frames written, as the rate the benchmark reports.
void countFrameBytes(benchmark::State& state) {
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * kPixels * sizeof(std::uint32_t)));
}

void convertDiagram(benchmark::State& state) {
  const Console& console = finishedRun();
  std::vector<std::uint32_t> frame(kPixels);
  for (auto _ : state) {
    convertFrame(console.screenImage(), console.palette(), frame.data());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  countFrameBytes(state);
}
BENCHMARK(convertDiagram);

void convertNoise(benchmark::State& state) {
  const ScreenImage image = noiseImage();
  std::vector<std::uint32_t> frame(kPixels);
  for (auto _ : state) {
    convertFrame(image, kMode9Palette, frame.data());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  countFrameBytes(state);
}
BENCHMARK(convertNoise);

// The yardstick: copying a 32-bit frame that is already converted.
void copyFrame(benchmark::State& state) {
  const std::vector<std::uint32_t> source(kPixels, 0xFF000055u);
  std::vector<std::uint32_t> frame(kPixels);
  for (auto _ : state) {
    std::memcpy(frame.data(), source.data(), kPixels * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  countFrameBytes(state);
}
BENCHMARK(copyFrame);

}  // namespace
}  // namespace schemes
