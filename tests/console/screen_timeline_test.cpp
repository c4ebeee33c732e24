// The screen timeline gives back every recorded screen exactly: the screens
// of a real run's tracing steps, and screens that change wholesale.
#include "console/screen_timeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"

namespace schemes {
namespace {

struct Shown {
  std::unique_ptr<ScreenImage> image;
  Palette palette;
};

// Records the screen into the timeline at the start of the first tracing
// step and after each step, and keeps a copy of its own of each.
class TimelineRecorder : public TraceObserver {
 public:
  explicit TimelineRecorder(const Console& console) : console_(console) {}
  void stepBegins(int, int, int overallStep, float) override {
    if (overallStep == 1) keep();
  }
  void stepDrawn(const TracedStep&) override { keep(); }

  ScreenTimeline timeline;
  std::vector<Shown> copies;

 private:
  void keep() {
    timeline.record(console_.screenImage(), console_.palette());
    copies.push_back({std::make_unique<ScreenImage>(console_.screenImage()), console_.palette()});
  }
  const Console& console_;
};

void expectEveryPositionBack(const ScreenTimeline& timeline, const std::vector<Shown>& copies) {
  ASSERT_EQ(timeline.size(), copies.size());
  auto image = std::make_unique<ScreenImage>();
  Palette palette{};
  // Out of order, so that no position profits from the one looked up before.
  for (std::size_t n = 0; n < copies.size(); ++n) {
    const std::size_t position = (n * 7919) % copies.size();
    timeline.screenAt(position, *image, palette);
    EXPECT_TRUE(*image == *copies[position].image) << "position " << position;
    EXPECT_EQ(palette, copies[position].palette) << "position " << position;
  }
}

TEST(ScreenTimeline, GivesBackEveryTracingStepOfARun) {
  for (const auto& [slots, polePairs, coilPitch] :
       {std::tuple{"24", "2", "5"}, std::tuple{"48", "4", "5"}, std::tuple{"20", "2", "4"}}) {
    SCOPED_TRACE(std::string(slots) + "/" + polePairs + "/" + coilPitch);
    HeadlessRun run(valueKeys({slots, polePairs, coilPitch}));
    TimelineRecorder recorder(run.console());
    run.observeTracing(recorder);
    run.run();
    // The slot grid before the first step, and one screen per step.
    const std::size_t steps = std::string(slots) == "24"   ? 66
                              : std::string(slots) == "48" ? 138
                                                           : 54;
    EXPECT_EQ(recorder.timeline.size(), steps + 1);
    expectEveryPositionBack(recorder.timeline, recorder.copies);
    // Consecutive screens differ: the record is not of one screen repeated.
    EXPECT_FALSE(*recorder.copies[0].image == *recorder.copies[1].image);
  }
}

// Screens of random pixels change almost every pixel at every position, so
// whole screens are kept along the way; the palette changes now and then.
TEST(ScreenTimeline, GivesBackScreensThatChangeWholesale) {
  std::mt19937 random(7);
  ScreenTimeline timeline;
  std::vector<Shown> copies;
  Palette palette = kMode9Palette;
  for (int n = 0; n < 24; ++n) {
    auto image = std::make_unique<ScreenImage>();
    if (n % 5 == 4) {
      *image = *copies.back().image;  // a position without a change
    } else {
      for (std::uint8_t& pixel : *image) pixel = static_cast<std::uint8_t>(random() % 16);
      // A long run of one colour, longer than one run of the record.
      std::fill_n(image->begin() + 1000 * n, 300 + n, static_cast<std::uint8_t>(n % 16));
    }
    if (n % 3 == 2)
      palette[static_cast<std::size_t>(n % 16)] = static_cast<std::uint32_t>(random());
    timeline.record(*image, palette);
    copies.push_back({std::move(image), palette});
  }
  expectEveryPositionBack(timeline, copies);

  // Cleared, it starts again from position 0.
  timeline.clear();
  EXPECT_EQ(timeline.size(), 0u);
  EXPECT_LT(timeline.memoryBytes(), 1024u);
  timeline.record(*copies[3].image, copies[3].palette);
  copies.erase(copies.begin() + 4, copies.end());
  copies.erase(copies.begin(), copies.begin() + 3);
  expectEveryPositionBack(timeline, copies);
}

}  // namespace
}  // namespace schemes
