// Keys typed for the user from the command line, through the 15-key buffer.
#include "console/sdl/preset_keys.h"

#include <gtest/gtest.h>

#include <thread>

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

TEST(PresetKeys, ALongPresetReachesTheProgramWholeAndInOrder) {
  PresetKeys preset(kLongPreset, "");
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

TEST(PresetKeys, AUsersKeyWaitsBehindThePresetThenGoesItsUsualWay) {
  PresetKeys preset(kLongPreset, "");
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

TEST(PresetKeys, SpeedKeysWithoutValuesWaitForTheTracing) {
  PresetKeys preset("", "+++");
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

// The window thread feeds while the program thread takes, as in the window.
TEST(PresetKeys, FedFromOneThreadTakenOnAnother) {
  PresetKeys preset(kLongPreset, "");
  KeyBuffer buffer;
  std::atomic<bool> done{false};
  std::thread window([&] {
    while (!done.load()) {
      preset.feed(buffer);
      std::this_thread::yield();
    }
  });
  std::string taken;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (taken.size() < kLongPreset.size() && std::chrono::steady_clock::now() < deadline) {
    preset.programWantsKey(true);
    if (const std::optional<Key> key = buffer.pop())
      taken.push_back(static_cast<char>(key->character));
  }
  done.store(true);
  window.join();
  EXPECT_EQ(taken, kLongPreset);
}

}  // namespace
}  // namespace schemes
