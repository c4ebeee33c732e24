// The GIF recorder: how long each frame of a recorded console lasts, short
// screens merged into the next, the speed, the typing time and the hold.
#include "console/headless/gif_recorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console/headless/headless_host.h"
#include "tests/test_support/gif_reading.h"

namespace schemes {
namespace {

struct Frame {
  int hundredths;
  std::vector<std::uint32_t> picture;
};

// A console whose screen changes and delays are recorded; the test draws
// and waits on it like a program.
class GifRecording : public ::testing::Test {
 protected:
  void record(GifTiming timing) {
    recorder_.emplace(console, encoder_, timing);
    host_.setObserver(&*recorder_);
    console.setScreenMode(9);
  }

  // Draws a short line at the given row, so that each screen differs.
  void draw(int y) { console.drawLine(10, static_cast<float>(y), 20, static_cast<float>(y), 15); }
  void wait(int milliseconds) { console.delaySeconds(milliseconds / 1000.0); }
  ScreenImage seen() const { return console.screenImage(); }

  std::vector<Frame> finish() {
    recorder_->finish();
    const EncodedGif gif = encoder_.finish();
    std::vector<Frame> frames;
    const GifSummary summary = composeGif(gif.bytes, [&](const ComposedGifFrame& frame) {
      frames.push_back({frame.hundredths, frame.picture});
    });
    EXPECT_EQ(summary.error, "");
    return frames;
  }

  GifRecorder& recorder() { return *recorder_; }

  HeadlessHost host_{""};
  Console console{host_};

 private:
  GifEncoder encoder_{GifSettings{}};
  std::optional<GifRecorder> recorder_;
};

TEST_F(GifRecording, ScreensShorterThanTwoHundredthsGiveTheirTimeToTheNext) {
  record({1, 150, 0});
  draw(100);
  const auto first = seen();
  wait(1000);  // 0 to 1000 ms: 100 hundredths
  draw(101);
  wait(5);  // too short: merged into the next
  draw(102);
  const auto third = seen();
  wait(1000);  // 1000 to 2005 ms: 101 hundredths, rounded at its end
  draw(103);
  wait(14);  // 2005 to 2019: 1 hundredth once rounded: merged
  draw(104);
  const auto last = seen();
  wait(3);  // the last screen: 2022 rounds to 202, a single hundredth, made 2
  const std::vector<Frame> frames = finish();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].hundredths, 100);
  EXPECT_EQ(frames[1].hundredths, 101);
  EXPECT_EQ(frames[2].hundredths, 2);
  EXPECT_TRUE(showsScreen(frames[0].picture, first, kMode9Palette));
  EXPECT_TRUE(showsScreen(frames[1].picture, third, kMode9Palette));
  EXPECT_TRUE(showsScreen(frames[2].picture, last, kMode9Palette));
}

TEST_F(GifRecording, SpeedScalesTheProgramsDelaysButNotTypingOrHold) {
  record({4, 150, 2000});
  draw(100);
  wait(1000);  // 25 hundredths at four times the speed
  draw(101);
  recorder().entryKeyTyped();  // 15 hundredths, whatever the speed
  draw(102);
  wait(30);  // 0.75 of a hundredth, then the hold of 200
  const std::vector<Frame> frames = finish();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].hundredths, 25);
  EXPECT_EQ(frames[1].hundredths, 15);
  EXPECT_EQ(frames[2].hundredths, 201);  // the end, 240.75, rounds to 241
}

TEST_F(GifRecording, AChangeThatLeavesTheScreenAsItWasDoesNotSplitAFrame) {
  record({1, 150, 0});
  draw(100);
  wait(300);
  console.drawLine(10, 100, 20, 100, 0);  // off and on again, like a cursor
  draw(100);
  wait(300);
  const std::vector<Frame> frames = finish();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].hundredths, 60);
}

}  // namespace
}  // namespace schemes
