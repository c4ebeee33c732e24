// Run-time errors: the two conversions, the report at the end of a step,
// the answers to the dialog, pausing and stopping.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <sstream>
#include <thread>

#include "console/console.h"
#include "console/headless/headless_host.h"

namespace schemes {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(RoundToInt16, RoundsTiesToEvenWithinTheRange) {
  struct Case {
    double value;
    int result;
    bool overflow;
  };
  const Case cases[] = {
      {2.5, 2, false},       {3.5, 4, false},         {-2.5, -2, false},
      {32767.4, 32767, false}, {32767.5, 0, true},    {-32768.5, -32768, false},
      {-32768.50001, 0, true}, {1e300, 0, true},      {-kInfinity, 0, true},
      {std::nan(""), 0, true}, {-0.4, 0, false},
  };
  for (const Case& c : cases) {
    HeadlessHost host("");
    Console con(host);
    EXPECT_EQ(con.roundToInt16(c.value), c.result) << c.value;
    EXPECT_EQ(con.pendingError(), c.overflow ? 6 : 0) << c.value;
  }
}

TEST(SubscriptIndex, RoundsTiesToEvenAndChecksTheTableSize) {
  struct Case {
    double value;
    int index;
    bool outOfRange;
  };
  const Case cases[] = {
      {1000.5, 1000, false},     {1001, 0, true},          {-0.6, 0, true},
      {-0.5, 0, false},          {6.5, 6, false},          {7.5, 8, false},
      {kInfinity, 0, false},     {-kInfinity, 0, false},   {std::nan(""), 0, false},
      {4294967301.0, 5, false},  // only the low 32 bits count
      {2147483648.0, 0, true},   // reads as a negative number
      {1e19, 0, false},          // beyond 64 bits: the top-bit value, entry 0
  };
  for (const Case& c : cases) {
    HeadlessHost host("");
    Console con(host);
    EXPECT_EQ(con.subscriptIndex(c.value, 1001), c.index) << c.value;
    EXPECT_EQ(con.pendingError(), c.outOfRange ? 9 : 0) << c.value;
  }
}

TEST(ErrorReport, OnlyTheFirstErrorOfAStepIsReportedWithTheStepNumber) {
  std::ostringstream log;
  HeadlessHost host("", HeadlessOptions{DialogAnswer::kContinue, 1000, &log});
  Console con(host);
  con.endStep(94);
  EXPECT_TRUE(host.errors().empty());
  con.subscriptIndex(1001, 1001);
  con.subscriptIndex(-3, 1001);
  EXPECT_EQ(con.raiseError(kOverflow), 9);
  EXPECT_TRUE(con.eventPending());
  con.endStep(95);
  ASSERT_EQ(host.errors().size(), 1u);
  EXPECT_EQ(host.errors()[0].number, 9);
  EXPECT_EQ(host.errors()[0].step, 95);
  EXPECT_EQ(host.errors()[0].message, "Subscript out of range");
  EXPECT_EQ(log.str(), "Unhandled Error #9, Line:95, Subscript out of range\n");
  // After Yes the run goes on with nothing pending.
  EXPECT_EQ(con.pendingError(), 0);
  EXPECT_FALSE(con.eventPending());
  con.raiseError(0);  // a number below 1 counts as 5
  con.endStep(426);
  EXPECT_EQ(log.str().substr(log.str().find('\n') + 1),
            "Unhandled Error #5, Line:426, Illegal function call\n");
}

TEST(ErrorReport, AnsweringNoEndsTheProgram) {
  HeadlessHost host("", HeadlessOptions{DialogAnswer::kEnd, 1000, nullptr});
  Console con(host);
  con.roundToInt16(1e9);
  EXPECT_THROW(con.endStep(252), ProgramEnded);
  EXPECT_TRUE(con.ended());
  ASSERT_EQ(host.errors().size(), 1u);
  EXPECT_EQ(host.errors()[0].number, 6);
}

TEST(ErrorReport, DialogsBeyondTheLimitAreAnsweredEnd) {
  HeadlessHost host("", HeadlessOptions{DialogAnswer::kContinue, 2, nullptr});
  Console con(host);
  for (int step = 1; step <= 2; ++step) {
    con.raiseError(kIllegalFunctionCall);
    con.endStep(step);
  }
  con.raiseError(kIllegalFunctionCall);
  EXPECT_THROW(con.endStep(3), ProgramEnded);
  EXPECT_EQ(host.errors().size(), 3u);
}

TEST(Events, AClosedWindowEndsTheProgramAtTheNextStep) {
  HeadlessHost host("");
  Console con(host);
  con.endStep(1);
  con.windowClosed();
  EXPECT_TRUE(con.stopRequested());
  EXPECT_THROW(con.endStep(2), ProgramEnded);
  EXPECT_THROW(con.endProgram(), ProgramEnded);  // ending always works
}

// A host that really sleeps, so that another thread can act meanwhile, and
// counts the sleeps: a program held by a pause sleeps in 10 ms slices.
class SleepingHost : public HeadlessHost {
 public:
  SleepingHost() : HeadlessHost("") {}
  void sleepMilliseconds(int milliseconds) override {
    sleeps_.fetch_add(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  // Waits until the program thread has slept this many times more.
  void waitForSleeps(int count) const {
    const int target = sleeps_.load() + count;
    while (sleeps_.load() < target) std::this_thread::yield();
  }

 private:
  std::atomic<int> sleeps_{0};
};

TEST(Events, ThePauseKeyHoldsTheProgramUntilTheNextKey) {
  SleepingHost host;
  Console con(host);
  con.windowPausePressed();
  std::atomic<bool> resumed{false};
  std::thread program([&] {
    con.endStep(240);  // held here
    resumed = true;
  });
  host.waitForSleeps(3);  // held over three slices
  EXPECT_FALSE(resumed.load());
  con.windowKeyPressed(Key{'x', 0});  // ends the pause and is not stored
  program.join();
  EXPECT_TRUE(resumed.load());
  EXPECT_TRUE(con.keyBuffer().empty());
  con.windowKeyPressed(Key{'y', 0});
  EXPECT_EQ(con.pollKey(), "y");
}

// What the window and the page do with a key pressed while paused.
TEST(Events, AKeyEndsAPauseOnceAndOnlyAPause) {
  HeadlessHost host("");
  Console con(host);
  EXPECT_FALSE(con.windowKeyEndsPause());  // not paused: the key goes its usual way
  EXPECT_FALSE(con.paused());
  con.windowPausePressed();
  EXPECT_TRUE(con.windowKeyEndsPause());
  EXPECT_FALSE(con.paused());
  EXPECT_TRUE(con.keyBuffer().empty());
  EXPECT_FALSE(con.windowKeyEndsPause());
}

TEST(Events, ClosingAPausedProgramEndsIt) {
  SleepingHost host;
  Console con(host);
  con.windowPausePressed();
  std::atomic<bool> ended{false};
  std::thread program([&] {
    try {
      con.endStep(240);
    } catch (const ProgramEnded&) {
      ended = true;
    }
  });
  host.waitForSleeps(1);  // held
  con.windowClosed();
  program.join();
  EXPECT_TRUE(ended.load());
}

}  // namespace
}  // namespace schemes
