// Pause, keys and close arriving from another thread, as the window sends
// them, while a whole 24/2/5 run traces on the program thread. A paused
// program holds at its next step boundary, the key that ends a pause is
// never stored, the close ends the program at the next boundary, and none
// of it changes what the program draws.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "flow/run_sequence.h"

namespace schemes {
namespace {

constexpr int kRounds = 16;
constexpr std::uint32_t kSeed = 0x7a05e;
constexpr int kTracingSteps = 66;  // 22 per phase for 24/2/5
constexpr auto kPatience = std::chrono::seconds(60);

// Keys the window thread presses for the program to take: letters only, so
// that the pace and the picture stay as they are.
Key storedKey(int n) {
  return Key{static_cast<std::uint8_t>('a' + n % 26), 0};
}
// Keys that end a pause: never stored, so the program must never read them.
constexpr Key kResumeCharacter{'#', 0};
constexpr Key kResumeWithoutCharacter{0, 59};  // F1

// The headless console with delays cut into slices, during which events
// arrive as they do in the window; the clock stays virtual and every sleep
// gives the processor away. Counts the program's sleeps while
// it is paused, so that the other thread can see it held.
class LiveHost : public HeadlessHost {
 public:
  explicit LiveHost(std::string keys)
      : HeadlessHost(std::move(keys), {DialogAnswer::kEnd, 0, nullptr}) {}
  void watch(const Console& console) { console_ = &console; }
  bool eventsArriveDuringDelays() const override { return true; }
  void sleepMilliseconds(int milliseconds) override {
    HeadlessHost::sleepMilliseconds(milliseconds);
    if (console_ != nullptr && console_->paused()) heldSleeps_.fetch_add(1);
    if (milliseconds == 0) {
      std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(1));
    }
  }
  int heldSleeps() const { return heldSleeps_.load(); }

 private:
  const Console* console_ = nullptr;
  std::atomic<int> heldSleeps_{0};
};

// Waits for the condition, yielding; false when it never came.
bool waitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

struct RoundResult {
  std::string problem;  // the first thing that went wrong; empty if none
  int steps = 0;        // step ends seen in the whole run
  int pauses = 0;
  int keysPressed = 0;
  int keysTaken = 0;
  int waitsForTheClose = 0;
};

// The window's side of one round: keys and pauses during the tracing, then
// the close at a chosen tracing step (or while paused).
class WindowThread {
 public:
  struct Plan {
    std::uint32_t seed;
    int closeAtPoll;  // the tracing step at which the window is closed
    bool closeWhilePaused;
  };
  WindowThread(Console& console, const LiveHost& host, Plan plan, const std::atomic<int>& steps,
               const std::atomic<int>& polls, const std::atomic<bool>& tracing)
      : console_(console),
        host_(host),
        plan_(plan),
        rng_(plan.seed),
        steps_(steps),
        polls_(polls),
        tracing_(tracing),
        thread_([this] { act(); }) {}
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;
  ~WindowThread() { join(); }

  void join() {
    if (thread_.joinable()) thread_.join();
  }
  // Read after join().
  const std::string& problem() const { return problem_; }
  int pauses() const { return pauses_; }
  int keysPressed() const { return keysPressed_; }
  int stepsAfterCloseReturned() const { return closedAt_ < 0 ? 0 : steps_.load() - closedAt_; }

 private:
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  void fail(const std::string& what) {
    if (problem_.empty()) problem_ = what;
  }

  // Pause, see the program held, and let it go with a key that must not be
  // stored (or with the Pause key again).
  void pauseAndResume(bool thenClose) {
    console_.windowPausePressed();
    const int stepsAtPause = steps_.load();
    ++pauses_;
    const int sleeps = host_.heldSleeps();
    if (!waitFor([&] { return host_.heldSleeps() >= sleeps + 3; })) {
      fail("the program was not held after Pause");
      console_.windowClosed();
      return;
    }
    const int held = steps_.load();
    // The pause takes hold at the next step boundary, or inside a delay.
    if (held - stepsAtPause > 1) {
      fail(std::to_string(held - stepsAtPause) + " steps ended after Pause");
    }
    const int moreSleeps = host_.heldSleeps();
    waitFor([&] { return host_.heldSleeps() >= moreSleeps + 3; });
    if (steps_.load() != held) fail("a step ended while the program was paused");
    if (thenClose) return;
    switch (uniform(0, 2)) {
      case 0:
        console_.windowKeyPressed(kResumeCharacter);
        break;
      case 1:
        console_.windowKeyPressed(kResumeWithoutCharacter);
        break;
      default:
        console_.windowPausePressed();
        break;  // Pause again
    }
    if (console_.paused()) fail("the program stayed paused");
  }

  void act() {
    if (!waitFor([&] { return tracing_.load(); })) {
      fail("the tracing never began");
      return;
    }
    // A few events in every tracing step, at varying moments of it.
    for (int poll = polls_.load(); poll < plan_.closeAtPoll && !console_.ended(); ++poll) {
      if (!waitFor([&] { return polls_.load() > poll || console_.ended(); })) {
        fail("the tracing stopped at step " + std::to_string(poll));
        break;
      }
      for (int n = uniform(0, 200); n > 0; --n) std::this_thread::yield();
      for (int n = uniform(0, 3); n > 0; --n) console_.windowKeyPressed(storedKey(keysPressed_++));
      if (uniform(0, 3) == 0) pauseAndResume(false);
    }
    if (console_.ended()) {
      fail("the program ended before the window was closed");
      return;
    }
    if (plan_.closeWhilePaused) pauseAndResume(true);
    console_.windowClosed();
    closedAt_ = steps_.load();
  }

  Console& console_;
  const LiveHost& host_;
  const Plan plan_;
  std::mt19937 rng_;
  const std::atomic<int>& steps_;
  const std::atomic<int>& polls_;
  const std::atomic<bool>& tracing_;
  std::string problem_;
  int pauses_ = 0;
  int keysPressed_ = 0;
  int closedAt_ = -1;
  std::thread thread_;
};

// The screen of an undisturbed run after the same number of step ends.
ScreenImage quietScreenAfter(int steps) {
  HeadlessRun quiet(valueKeys({"24", "2", "5"}));
  ScreenImage image{};
  int seen = 0;
  quiet.onStep([&](int, const Run& r) {
    if (++seen == steps) image = r.console.screenImage();
  });
  quiet.run();
  return image;
}

RoundResult runRound(std::mt19937& rng) {
  const WindowThread::Plan plan{static_cast<std::uint32_t>(rng()),
                                std::uniform_int_distribution<int>(2, kTracingSteps - 3)(rng),
                                rng() % 4 == 0};
  LiveHost host(valueKeys({"24", "2", "5"}));
  Console con(host);
  host.watch(con);
  Run run(con);
  std::atomic<int> steps{0};
  std::atomic<int> polls{0};
  std::atomic<bool> tracing{false};
  RoundResult result;
  auto fail = [&](const std::string& what) {
    if (result.problem.empty()) result.problem = what;
  };
  con.setStepObserver([&](int step) {
    steps.fetch_add(1);
    // The entries have taken every scripted key before the phases begin:
    // from then on the window thread is the key buffer's only writer.
    if (step == 202) tracing.store(true);
    if (step == 240) {
      polls.fetch_add(1);
      const std::string& key = run.m.lastKey;
      if (key == std::string(1, static_cast<char>(kResumeCharacter.character)) ||
          key == std::string{'\0', static_cast<char>(kResumeWithoutCharacter.keyCode)}) {
        fail("the key that ended a pause was stored");
      } else if (!key.empty()) {
        ++result.keysTaken;
        if (key.size() != 1 || key[0] < 'a' || key[0] > 'z') fail("a key nobody pressed: " + key);
      }
      // Should the window thread fall behind, the program waits for the
      // close two tracing steps after its planned moment.
      if (polls.load() >= plan.closeAtPoll + 2) {
        ++result.waitsForTheClose;
        while (!con.stopRequested()) host.sleepMilliseconds(10);
      }
    }
  });
  WindowThread window(con, host, plan, steps, polls, tracing);
  runProgram(run);
  window.join();
  fail(window.problem());
  if (!con.ended()) fail("the program did not end");
  // After the close, the next step boundary ends the program.
  if (window.stepsAfterCloseReturned() > 1) {
    fail(std::to_string(window.stepsAfterCloseReturned()) + " steps ended after the close");
  }
  if (!host.errors().empty()) fail("an error dialog");
  result.steps = steps.load();
  result.pauses = window.pauses();
  result.keysPressed = window.keysPressed();
  if (con.screenImage() != quietScreenAfter(result.steps)) {
    fail("the screen differs from an undisturbed run's after " + std::to_string(result.steps) +
         " steps");
  }
  return result;
}

TEST(EventsFromAnotherThread, PauseKeysAndCloseWhileTheStepsRun) {
  std::mt19937 plans(kSeed);
  int pauses = 0;
  int keysPressed = 0;
  int keysTaken = 0;
  int waitsForTheClose = 0;
  for (int round = 0; round < kRounds; ++round) {
    const RoundResult r = runRound(plans);
    EXPECT_EQ(r.problem, "") << "round " << round;
    pauses += r.pauses;
    keysPressed += r.keysPressed;
    keysTaken += r.keysTaken;
    waitsForTheClose += r.waitsForTheClose;
  }
  // The rounds really paused and typed.
  EXPECT_GT(pauses, kRounds);
  EXPECT_GT(keysTaken, kRounds * 5);
  std::cout << "[ hardening ] " << kRounds << " runs closed from another thread: " << pauses
            << " pauses, " << keysPressed << " keys pressed, " << keysTaken << " taken; "
            << waitsForTheClose << " waited for a late close\n";
}

}  // namespace
}  // namespace schemes
