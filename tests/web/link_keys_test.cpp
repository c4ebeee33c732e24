#include "console/web/link_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support/key_printer.h"

namespace schemes {

namespace {

// A console whose program takes keys as the page's does: before each key
// it takes, the link's keys are moved into the key buffer. A wait for a key
// that nobody typed fails the test.
class LinkHost : public ConsoleHost {
 public:
  std::int64_t nowMilliseconds() override { return 0; }
  void sleepMilliseconds(int) override {}
  void keyWanted(Console& console) override { keys.programWantsKey(console); }
  void waitingForKey(Console& console) override {
    ADD_FAILURE() << "the program waits for a key";
    console.windowClosed();
  }
  DialogAnswer askToContinue(const ErrorReport&) override { return DialogAnswer::kEnd; }

  LinkKeys keys;
};

struct LinkConsole {
  LinkHost host;
  Console con{host};

  float number() {
    float value = -1;
    con.readNumber(value);
    return value;
  }
};

TEST(LinkKeys, KeysBeyondTheBuffersFifteenWaitAndNoneIsLost) {
  LinkConsole console;
  // 31 keys: the buffer holds 15 of them at a time.
  console.host.keys.type("24.000000\r2.0000000\r5.0000000\r", "+++");
  EXPECT_EQ(console.number(), 24.0f);
  EXPECT_EQ(console.number(), 2.0f);
  EXPECT_EQ(console.number(), 5.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(console.con.pollKey(), "+") << i;
  EXPECT_EQ(console.con.pollKey(), "");
}

TEST(LinkKeys, SpeedKeysWaitForTheFirstKeyTakenOutsideAnEntry) {
  LinkConsole console;
  console.host.keys.type("", "--");
  // The user types the value; the speed keys must not reach the entry.
  for (const char c : std::string("36\r"))
    console.con.windowKeyPressed(Key{static_cast<std::uint8_t>(c), 0});
  EXPECT_EQ(console.number(), 36.0f);
  EXPECT_TRUE(console.con.keyBuffer().empty());
  EXPECT_EQ(console.con.pollKey(), "-");
  EXPECT_EQ(console.con.pollKey(), "-");
  EXPECT_EQ(console.con.pollKey(), "");
}

TEST(LinkKeys, AUsersKeyGoesBehindTheLinkKeysThatWait) {
  LinkKeys keys;
  EXPECT_FALSE(keys.queueBehind(Key{'x', 45})) << "no link keys: the key goes its usual way";
  LinkHost host;
  Console con(host);
  keys.type("1234567890123456789\r", "");
  keys.programWantsKey(con);  // the buffer is full with 15 of them
  EXPECT_TRUE(keys.queueBehind(Key{'x', 45}));
  std::vector<Key> taken;
  for (;;) {
    keys.programWantsKey(con);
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

}  // namespace

}  // namespace schemes
