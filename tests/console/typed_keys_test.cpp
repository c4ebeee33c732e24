// Keys typed for the user (the window's command line, the page's link),
// through the 15-key buffer: none lost, a user's key behind them, the speed
// keys held until the program first wants a key outside a number entry.
#include "console/typed_keys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "tests/test_support/key_printer.h"

namespace schemes {
namespace {

// Takes every key that waits in the buffer, as characters.
std::string takeAll(KeyBuffer& buffer) {
  std::string taken;
  while (const std::optional<Key> key = buffer.pop())
    taken.push_back(static_cast<char>(key->character));
  return taken;
}

// Three values of the longest length, their Enters and six speed keys: 57 keys.
const std::string kLongPreset = "1234567890123456\r-.50000000000000\r12345678.9012345\r++++++";

// A console whose program takes keys as the page's does, on one thread:
// before each key it takes, the typed keys are moved into the key buffer.
// A wait for a key that nobody typed fails the test.
class OneThreadHost : public ConsoleHost {
 public:
  OneThreadHost(std::string_view fromStart, std::string_view forTracing)
      : keys(fromStart, forTracing) {}

  std::int64_t nowMilliseconds() override { return 0; }
  void sleepMilliseconds(int) override {}
  void keyWanted(Console& console) override {
    if (keys.programWantsKey(console.numberEntryActive())) keys.feed(console.keyBuffer());
  }
  void waitingForKey(Console& console) override {
    ADD_FAILURE() << "the program waits for a key";
    console.windowClosed();
  }
  DialogAnswer askToContinue(const ErrorReport&) override { return DialogAnswer::kEnd; }

  TypedKeys keys;
};

struct OneThreadConsole {
  OneThreadConsole(std::string_view fromStart, std::string_view forTracing)
      : host(fromStart, forTracing) {}

  OneThreadHost host;
  Console con{host};

  float number() {
    float value = -1;
    con.readNumber(value);
    return value;
  }
  void userTypes(const std::string& keys) {
    for (const char c : keys) con.windowKeyPressed(Key{static_cast<std::uint8_t>(c), 0});
  }
};

TEST(TypedKeys, KeysBeyondTheBuffersFifteenWaitAndNoneIsLost) {
  // 31 keys: the buffer holds 15 of them at a time.
  OneThreadConsole console("24.000000\r2.0000000\r5.0000000\r", "+++");
  EXPECT_EQ(console.number(), 24.0f);
  EXPECT_EQ(console.number(), 2.0f);
  EXPECT_EQ(console.number(), 5.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(console.con.pollKey(), "+") << i;
  EXPECT_EQ(console.con.pollKey(), "");
}

TEST(TypedKeys, ALongPresetReachesTheProgramWholeAndInOrder) {
  TypedKeys preset(kLongPreset, "");
  KeyBuffer buffer;
  std::string taken;
  int rounds = 0;
  for (; taken.size() < kLongPreset.size() && rounds < 100; ++rounds) {
    preset.feed(buffer);
    // The program takes a few keys between two feeds.
    for (int i = 0; i < 4; ++i) {
      if (const std::optional<Key> key = buffer.pop())
        taken.push_back(static_cast<char>(key->character));
    }
  }
  EXPECT_EQ(taken, kLongPreset);
  EXPECT_FALSE(preset.programWantsKey(false));
}

TEST(TypedKeys, SpeedKeysWaitForTheFirstKeyTakenOutsideAnEntry) {
  OneThreadConsole console("", "--");
  // The user types the value; the speed keys must not reach the entry.
  console.userTypes("36\r");
  EXPECT_EQ(console.number(), 36.0f);
  EXPECT_TRUE(console.con.keyBuffer().empty());
  EXPECT_EQ(console.con.pollKey(), "-");
  EXPECT_EQ(console.con.pollKey(), "-");
  EXPECT_EQ(console.con.pollKey(), "");
}

// The values typed for the user and the speed keys: a value the entry
// refuses never takes a speed key, and a key the user typed while the
// values were read comes before the speed keys.
TEST(TypedKeys, SpeedKeysWaitForTheTracingBehindTypedValues) {
  OneThreadConsole console("x\r2\r", "++");
  EXPECT_EQ(console.number(), 0.0f);  // 'x' refused, the entry ends empty
  console.userTypes("-");
  EXPECT_EQ(console.number(), 2.0f);
  EXPECT_EQ(console.con.pollKey(), "-");
  EXPECT_EQ(console.con.pollKey(), "+");
  EXPECT_EQ(console.con.pollKey(), "+");
  EXPECT_EQ(console.con.pollKey(), "");
}

TEST(TypedKeys, SpeedKeysWithoutValuesWaitForTheTracing) {
  TypedKeys preset("", "+++");
  KeyBuffer buffer;
  EXPECT_FALSE(preset.queueBehind(Key{'2', 3}));  // the user types the entries
  preset.feed(buffer);
  EXPECT_TRUE(buffer.empty());
  EXPECT_FALSE(preset.programWantsKey(true));  // inside a number entry
  preset.feed(buffer);
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(preset.programWantsKey(false));  // the tracer's first key check
  preset.feed(buffer);
  EXPECT_EQ(takeAll(buffer), "+++");
  EXPECT_FALSE(preset.programWantsKey(false));
}

TEST(TypedKeys, AUsersKeyWaitsBehindThePresetThenGoesItsUsualWay) {
  TypedKeys preset(kLongPreset, "");
  KeyBuffer buffer;
  preset.feed(buffer);  // 15 keys in the buffer, 42 wait
  EXPECT_TRUE(preset.programWantsKey(true));
  EXPECT_TRUE(preset.queueBehind(Key{'x', 45}));
  std::string taken = takeAll(buffer);
  preset.feed(buffer);
  taken += takeAll(buffer);
  preset.feed(buffer);
  taken += takeAll(buffer);
  preset.feed(buffer);
  taken += takeAll(buffer);
  EXPECT_EQ(taken, kLongPreset + "x");
  // Nothing waits any more: the next key is the window's to store.
  EXPECT_FALSE(preset.queueBehind(Key{'y', 21}));
  EXPECT_FALSE(preset.programWantsKey(true));
}

TEST(TypedKeys, AUsersKeyGoesBehindTheKeysThatWaitThroughAConsole) {
  TypedKeys none("", "");
  EXPECT_FALSE(none.queueBehind(Key{'x', 45})) << "no typed keys: the key goes its usual way";
  OneThreadConsole console("1234567890123456789\r", "");
  TypedKeys& keys = console.host.keys;
  Console& con = console.con;
  console.host.keyWanted(con);  // the buffer is full with 15 of them
  EXPECT_TRUE(keys.queueBehind(Key{'x', 45}));
  std::vector<Key> taken;
  for (;;) {
    console.host.keyWanted(con);
    const std::optional<Key> key = con.keyBuffer().pop();
    if (!key) break;
    taken.push_back(*key);
  }
  ASSERT_EQ(taken.size(), 21u);
  EXPECT_EQ(taken[0], (Key{'1', 0}));
  EXPECT_EQ(taken[19], (Key{'\r', 0}));
  EXPECT_EQ(taken[20], (Key{'x', 45}));
  EXPECT_FALSE(keys.queueBehind(Key{'y', 21})) << "all typed: keys go their usual way again";
}

// The window thread feeds while the program thread takes, as in the window;
// the speed keys are released from the program thread.
TEST(TypedKeys, FedFromOneThreadTakenOnAnother) {
  TypedKeys preset(kLongPreset, "--");
  KeyBuffer buffer;
  std::atomic<bool> done{false};
  std::thread window([&] {
    while (!done.load()) {
      preset.feed(buffer);
      std::this_thread::yield();
    }
  });
  const std::string expected = kLongPreset + "--";
  std::string taken;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (taken.size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
    // The entries end with the preset's values; then the tracing begins.
    preset.programWantsKey(taken.size() < kLongPreset.size());
    if (const std::optional<Key> key = buffer.pop())
      taken.push_back(static_cast<char>(key->character));
  }
  done.store(true);
  window.join();
  EXPECT_EQ(taken, expected);
}

}  // namespace
}  // namespace schemes
