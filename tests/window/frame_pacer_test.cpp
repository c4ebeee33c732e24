// The window's pace, on a clock of the test's own: a frame every 32 ms while
// the screen changes, sleep after 250 ms without a change, and waking.
#include "console/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace schemes {
namespace {

using std::chrono::milliseconds;
using TimePoint = FramePacer::TimePoint;

const TimePoint kStart{std::chrono::seconds(1000)};

TimePoint at(int ms) {
  return kStart + milliseconds(ms);
}

// One pass of the window's loop at `now` after a wait that no event ended:
// whether a frame was shown.
bool frameAt(FramePacer& pacer, int now, bool screenChanges) {
  if (!pacer.frameDue(at(now), false)) return false;
  if (screenChanges) pacer.screenChanged(at(now));
  pacer.framePresented(at(now));
  if (pacer.fallAsleep(at(now), false) && screenChanges) pacer.screenChanged(at(now));
  return true;
}

TEST(FramePacer, AFrameEvery32MillisecondsWithoutCatchingUp) {
  FramePacer pacer;
  pacer.start(at(0));
  EXPECT_EQ(pacer.startWait(at(0)), milliseconds(0));
  EXPECT_TRUE(frameAt(pacer, 0, true));
  EXPECT_EQ(pacer.startWait(at(1)), milliseconds(31));
  EXPECT_EQ(pacer.startWait(at(5) + std::chrono::microseconds(500)), milliseconds(27));  // rounded up
  EXPECT_FALSE(frameAt(pacer, 29, true));
  EXPECT_TRUE(frameAt(pacer, 30, true));  // a wait that ends up to 2 ms early is close enough
  EXPECT_EQ(pacer.startWait(at(40)), milliseconds(24));  // due at 64
  // A frame 100 ms late: the next is a frame after it, not at once.
  EXPECT_TRUE(frameAt(pacer, 164, true));
  EXPECT_EQ(pacer.startWait(at(164)), milliseconds(32));
  EXPECT_EQ(pacer.startWait(at(200)), milliseconds(0));  // overdue waits not at all
}

TEST(FramePacer, SleepsAfter250MillisecondsWithoutAChangeUntilWoken) {
  FramePacer pacer;
  pacer.start(at(0));
  int now = 0;
  for (; !pacer.sleeping(); now += 32) {
    ASSERT_LE(now, 250 + 32) << "still awake";
    frameAt(pacer, now, false);
  }
  EXPECT_GE(now - 32, 250);
  // It still looks once a second, and sleeps on when nothing changed.
  EXPECT_EQ(pacer.startWait(at(now)), milliseconds(1000));
  EXPECT_TRUE(frameAt(pacer, now + 1000, false));
  EXPECT_TRUE(pacer.sleeping());
  EXPECT_EQ(pacer.startWait(at(now + 1000)), milliseconds(1000));

  // The program changes the screen: the window is woken once.
  EXPECT_TRUE(pacer.wakeOnChange());
  EXPECT_FALSE(pacer.wakeOnChange());
  EXPECT_FALSE(pacer.sleeping());
}

TEST(FramePacer, AnEventWakesASleeperToFramesFromNow) {
  FramePacer pacer;
  pacer.start(at(0));
  frameAt(pacer, 0, false);
  ASSERT_TRUE(pacer.fallAsleep(at(300), false));
  EXPECT_EQ(pacer.startWait(at(300)), milliseconds(1000));
  EXPECT_TRUE(pacer.frameDue(at(700), true));  // a key at 700
  EXPECT_FALSE(pacer.sleeping());
  pacer.framePresented(at(700));
  EXPECT_EQ(pacer.startWait(at(700)), milliseconds(32));
  // Awake for another 250 ms from the event, not from the last change.
  EXPECT_FALSE(pacer.fallAsleep(at(900), false));
  EXPECT_TRUE(pacer.fallAsleep(at(950), false));
}

TEST(FramePacer, StaysAwakeWhileAResizeWaitsOrAChangeIsCaughtFallingAsleep) {
  FramePacer pacer;
  pacer.start(at(0));
  EXPECT_FALSE(pacer.fallAsleep(at(1000), true));  // a resize waits for its correction
  EXPECT_FALSE(pacer.sleeping());
  ASSERT_TRUE(pacer.fallAsleep(at(1000), false));
  // The look after falling asleep found a change made just before.
  pacer.screenChanged(at(1000));
  EXPECT_FALSE(pacer.sleeping());
  EXPECT_FALSE(pacer.fallAsleep(at(1249), false));
  EXPECT_TRUE(pacer.fallAsleep(at(1250), false));
}

}  // namespace
}  // namespace schemes
