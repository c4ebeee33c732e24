// Keys typed faster than the program reads them while it traces: a writer
// thread presses numbered keys through the window's path while a whole
// 24/2/5 run traces on the program thread, which takes one key per tracing
// step. At most 15 keys wait, and the program takes each key at most once
// and in the order it was pressed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "flow/run_sequence.h"

namespace schemes {
namespace {

constexpr int kLoadRounds = 10;
constexpr int kLoadTracingSteps = 66;  // 22 per phase for 24/2/5
// The writer may press this many keys more than three per tracing step: it
// stays ahead of the program, and its numbers never run out.
constexpr int kLead = 20;
constexpr int kWaitingLimit = KeyBuffer::kSlots - 1;
constexpr auto kWriterPatience = std::chrono::seconds(60);

// The keys the writer presses, numbered from 1: first the characters other
// than '+' and '-', which would change the pace, then the keys without a
// character.
const std::vector<Key>& numberedKeys() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> all{Key{}};  // number 0: no key
    for (int c = 1; c <= 255; ++c) {
      if (c != '+' && c != '-') all.push_back(Key{static_cast<std::uint8_t>(c), 0});
    }
    for (int code = 1; code <= 255; ++code) all.push_back(Key{0, static_cast<std::uint8_t>(code)});
    return all;
  }();
  return keys;
}
const int kNumberedKeys = static_cast<int>(numberedKeys().size()) - 1;

// The number of a key; -1 for a key that was never pressed.
int numberOf(Key key) {
  const std::vector<Key>& keys = numberedKeys();
  for (std::size_t n = 1; n < keys.size(); ++n) {
    if (keys[n].character == key.character && keys[n].keyCode == key.keyCode) {
      return static_cast<int>(n);
    }
  }
  return -1;
}

// The number of the key a poll returned, 0 when it returned none.
int numberOf(const std::string& polled) {
  if (polled.empty()) return 0;
  if (polled.size() == 1) return numberOf(Key{static_cast<std::uint8_t>(polled[0]), 0});
  if (polled.size() == 2 && polled[0] == '\0') {
    return numberOf(Key{0, static_cast<std::uint8_t>(polled[1])});
  }
  return -1;
}

// The headless host whose sleeps also really give the processor away for a
// moment, so that the writer gets to run between the program's steps. The
// clock stays virtual: a one-second pause passes at once.
class YieldingHost : public HeadlessHost {
 public:
  explicit YieldingHost(std::string keys)
      : HeadlessHost(std::move(keys), {DialogAnswer::kEnd, 0, nullptr}) {}
  void sleepMilliseconds(int milliseconds) override {
    HeadlessHost::sleepMilliseconds(milliseconds);
    if (milliseconds == 0) {
      std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }
};

// Presses keys 1, 2, 3, ... through the window's path, as many as it is
// allowed to, as fast as it can.
class KeyWriter {
 public:
  explicit KeyWriter(Console& console) : console_(console), thread_([this] { write(); }) {}
  KeyWriter(const KeyWriter&) = delete;
  KeyWriter& operator=(const KeyWriter&) = delete;
  ~KeyWriter() {
    stop_.store(true);
    thread_.join();
  }

  void start() { started_.store(true); }
  void allowMore(int keys) { allowed_.fetch_add(keys); }
  int allowed() const { return allowed_.load(); }
  int pressed() const { return pressed_.load(); }
  // Waits until every allowed key has been pressed; false if the writer
  // never got there.
  bool catchUp() const {
    const auto deadline = std::chrono::steady_clock::now() + kWriterPatience;
    while (pressed_.load() < allowed_.load()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }

 private:
  void write() {
    int next = 1;
    while (!stop_.load()) {
      if (!started_.load() || next > allowed_.load()) {
        std::this_thread::yield();
        continue;
      }
      console_.windowKeyPressed(numberedKeys()[static_cast<std::size_t>(next)]);
      pressed_.store(next);
      ++next;
    }
  }

  Console& console_;
  std::atomic<bool> started_{false};
  std::atomic<bool> stop_{false};
  std::atomic<int> allowed_{kLead};
  std::atomic<int> pressed_{0};
  std::thread thread_;
};

struct LoadRoundResult {
  std::vector<int> taken;  // numbers of the keys taken, in the order taken
  int polls = 0;
  int pollsWithKey = 0;
  std::vector<int> waitingAtDrains;
  int pressed = 0;
  std::vector<int> steps;
};

// One whole run with the writer pressing keys during the tracing. Now and
// then the program thread lets the writer press 16 keys while it reads
// none: afterwards exactly 15 wait (the 16th is lost). It either leaves
// them for the next polls or takes them all out itself to count them.
LoadRoundResult runRound(const ScreenImage& quietScreen) {
  YieldingHost host(valueKeys({"24", "2", "5"}));
  Console con(host);
  Run run(con);
  KeyWriter writer(con);
  LoadRoundResult result;

  auto fill = [&] {
    writer.allowMore(kWaitingLimit + 1);
    if (!writer.catchUp()) ADD_FAILURE() << "the writer did not press its keys";
  };
  auto drain = [&] {
    int waiting = 0;
    while (const std::optional<Key> key = con.keyBuffer().pop()) {
      result.taken.push_back(numberOf(*key));
      ++waiting;
    }
    result.waitingAtDrains.push_back(waiting);
  };

  con.setStepObserver([&](int step) {
    result.steps.push_back(step);
    if (step == 237 && result.polls == 0) {
      // The entries have taken every scripted key: from now on the writer
      // is the key buffer's only writer.
      EXPECT_EQ(host.keysTyped(), valueKeys({"24", "2", "5"}).size());
      writer.start();
    }
    if (step == 240) {
      ++result.polls;
      const int number = numberOf(run.m.lastKey);
      if (number != 0) {
        ++result.pollsWithKey;
        result.taken.push_back(number);
      }
      writer.allowMore(3);
      if (result.polls % 20 == 1) fill();
      if (result.polls % 20 == 16) {
        fill();
        drain();
      }
    }
    if (step == 424) {  // the tracing is over
      fill();
      drain();
      result.pressed = writer.pressed();
    }
  });
  runProgram(run);
  EXPECT_TRUE(host.errors().empty());
  EXPECT_TRUE(con.ended());
  EXPECT_LE(writer.allowed(), kNumberedKeys);
  // The keys changed nothing: the diagram is that of a run without them.
  EXPECT_TRUE(con.screenImage() == quietScreen);
  return result;
}

TEST(KeysUnderLoad, KeysPressedFasterThanReadAreTakenOnceInOrderAndAtMost15Wait) {
  HeadlessRun quiet(valueKeys({"24", "2", "5"}));
  quiet.run();

  int keysTaken = 0;
  int keysPressed = 0;
  for (int round = 0; round < kLoadRounds; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    const LoadRoundResult r = runRound(quiet.console().screenImage());

    EXPECT_EQ(r.polls, kLoadTracingSteps);
    // After each fill the next 15 polls find a key whatever the writer does.
    EXPECT_GE(r.pollsWithKey, 50);
    // A fill makes exactly 15 wait: the 16th key is lost.
    EXPECT_EQ(r.waitingAtDrains, std::vector<int>(4, kWaitingLimit));
    // Keys are taken in the order they were pressed, none twice, none that
    // was never pressed.
    for (std::size_t i = 0; i < r.taken.size(); ++i) {
      EXPECT_GE(r.taken[i], 1);
      EXPECT_LE(r.taken[i], r.pressed);
      if (i > 0) {
        EXPECT_LT(r.taken[i - 1], r.taken[i]) << "key " << i << " taken";
      }
    }
    // The run went on to its first wait after the drawing.
    ASSERT_FALSE(r.steps.empty());
    EXPECT_EQ(r.steps.back(), 438);
    keysTaken += static_cast<int>(r.taken.size());
    keysPressed += r.pressed;
  }
  RecordProperty("keys_pressed", keysPressed);
  RecordProperty("keys_taken", keysTaken);
  std::cout << "[ hardening ] " << kLoadRounds << " runs under load: " << keysPressed
            << " keys pressed, " << keysTaken << " taken, the rest lost to the full key buffer\n";
}

}  // namespace
}  // namespace schemes
