// The number entry, the key poll, delays and the end prompt.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "tests/test_support/screen_text.h"

namespace schemes {
namespace {

// A console in mode 9 whose keys come from a script.
struct ScriptedConsole {
  explicit ScriptedConsole(std::string keys) : host(std::move(keys)), con(host) {
    con.setScreenMode(9);
  }
  HeadlessHost host;
  Console con;
};

// Types `keys` at an entry that begins at row 3, column 10.
struct Entry {
  explicit Entry(std::string keys) : console(std::move(keys)) {
    console.con.locate(3, 10);
    console.con.readNumber(value);
  }
  ScriptedConsole console;
  float value = -1;
};

TEST(NumberEntry, TypedTextsGiveTheirValues) {
  struct Case {
    const char* keys;
    float value;
  };
  const Case cases[] = {
      {"24\r", 24.0f},
      {"\r", 0.0f},                       // Enter on an empty entry
      {"-\r", 0.0f},                      // a lone minus sign
      {"a 5\r", 5.0f},                    // a letter and a space are refused
      {",+5\r", 5.0f},                    // so are a comma and a plus sign at the start
      {"05\r", 0.0f},                     // after 0 only a point is taken
      {"0.5\r", 0.5f},
      {"-.25\r", -0.25f},
      {"1E05\r", 1.0f},                   // the 5 is refused: 1E0
      {"2.5e1\r", 25.0f},
      {"1234567.89\r", 1234567.8f},       // the ninth digit with a fraction is refused
      {"123456789\r", 123456789.0f},
      {"3.402823E38\r", 3.402823E38f},
      {"3.402824E38\r", 3402.824f},       // the final 8 is refused
      {"4E38\r", 4000.0f},                // so is the 8 of 4E38
      {"1.401298E-45\r", 1.401298E-45f},  // the smallest value
      {"1E-\r", 1.0f},                    // an incomplete exponent counts as its mantissa
      {"25\b\r", 2.0f},                   // Backspace
      {"\b\b7\r", 7.0f},                  // Backspace on an empty entry
      {"1\t2\r", 12.0f},                  // Tab appends spaces, which are refused
  };
  for (const Case& c : cases) {
    Entry entry(c.keys);
    EXPECT_EQ(entry.value, c.value) << "keys " << c.keys;
    EXPECT_EQ(entry.console.con.textCursor(), (TextCursor{4, 1})) << "keys " << c.keys;
  }
  const Entry nul(std::string("3\0" "4\r", 4));  // a character code 0 is refused too
  EXPECT_EQ(nul.value, 34.0f);
}

TEST(NumberEntry, HoldsAtMost255Characters) {
  // Typed key by key, only a zero gets that long: its exponent may have any
  // number of digits ("1" and zeros with an exponent is refused once its
  // integer part passes 39 digits). 4 + 251 = 255 characters.
  const std::string longest = "0.0E" + std::string(251, '9');
  const Entry full(longest + "\r");
  EXPECT_EQ(full.value, 0.0f);
  // The echo runs from row 3, column 10 to row 6, column 24.
  EXPECT_EQ(screenRowText(full.console.con, 6).substr(0, 25), std::string(24, '9').append(" "));
  EXPECT_EQ(full.console.con.textCursor(), (TextCursor{7, 1}));
  // A 256th digit, which the number rules would take, is ignored; so are the
  // spaces of a Tab.
  const Entry more(longest + "9\t9\r");
  EXPECT_EQ(more.console.con.screenImage(), full.console.con.screenImage());
  // Backspace makes room for one character again.
  const Entry replaced(longest + "\b8\r");
  EXPECT_EQ(screenRowText(replaced.console.con, 6).substr(0, 25), std::string(23, '9').append("8 "));
}

TEST(NumberEntry, RefusedAndErasedCharactersLeaveTheScreenAsBefore) {
  const Entry typed("24\r");
  const Entry refused("2x4\r");
  const Entry erased("25\b4\r");
  EXPECT_EQ(refused.console.con.screenImage(), typed.console.con.screenImage());
  EXPECT_EQ(erased.console.con.screenImage(), typed.console.con.screenImage());
  // The entry's echo really is on the screen.
  const Entry empty("\r");
  EXPECT_NE(typed.console.con.screenImage(), empty.console.con.screenImage());
}

TEST(NumberEntry, EchoEndingInColumn80MovesOnAtTheNextCharacter) {
  ScriptedConsole console("12\r");
  console.con.locate(5, 80);
  float value = 0;
  console.con.readNumber(value);
  EXPECT_EQ(value, 12.0f);
  EXPECT_EQ(console.con.textCursor(), (TextCursor{7, 1}));
}

TEST(NumberEntry, WaitsWithABlockCursorAndReturnsWhenTheWindowCloses) {
  // The script ends after "2": the program waits for a key it is never
  // given, which the headless console treats as a closed window.
  ScriptedConsole console("2");
  console.con.locate(3, 10);
  float value = -1;
  console.con.readNumber(value);
  EXPECT_EQ(value, 2.0f);
  EXPECT_TRUE(console.con.stopRequested());
  EXPECT_TRUE(console.host.starved());
  EXPECT_EQ(console.con.textCursor(), (TextCursor{3, 11}));
  // The block cursor: every pixel of the cell inverted with the foreground.
  for (int y = 28; y < 42; ++y) {
    for (int x = 80; x < 88; ++x) EXPECT_EQ(console.con.screenImage()[pixelOffset(x, y)], 15);
  }
}

// The observer gets the entry's text as it stands at Enter, refused
// characters taken away and Backspace applied; an entry left without Enter
// tells it nothing.
TEST(NumberEntry, TheObserverSeesTheTextAsTypedAtEnter) {
  struct Case {
    const char* keys;
    std::vector<std::string> texts;
  };
  const Case cases[] = {{"24\r", {"24"}},  {"-\r", {"-"}}, {"1E\r", {"1E"}},    {"2x4\r", {"24"}},
                        {"25\b\r", {"2"}}, {"\r", {""}},   {"1E05\r", {"1E0"}}, {"2", {}}};
  for (const Case& c : cases) {
    ScriptedConsole console(c.keys);
    std::vector<std::string> texts;
    console.con.setNumberEntryObserver([&](std::string_view text) { texts.emplace_back(text); });
    console.con.locate(3, 10);
    float value = 0;
    console.con.readNumber(value);
    EXPECT_EQ(texts, c.texts) << "keys " << c.keys;
  }
}

TEST(KeyPoll, GivesWaitingKeysInOrderAndAtMost15) {
  ScriptedConsole console("");
  EXPECT_EQ(console.con.pollKey(), "");
  for (int i = 0; i < 16; ++i) {
    console.con.windowKeyPressed(Key{static_cast<std::uint8_t>('a' + i), 0});
  }
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(console.con.pollKey(), std::string(1, static_cast<char>('a' + i)));
  }
  EXPECT_EQ(console.con.pollKey(), "");

  console.con.windowKeyPressed(Key{0, 72});  // a key without a character
  EXPECT_EQ(console.con.pollKey(), std::string("\0H", 2));
}

TEST(KeyPoll, ScriptedKeysArriveOneAtATime) {
  ScriptedConsole console("+-x");
  EXPECT_EQ(console.con.pollKey(), "+");
  EXPECT_EQ(console.host.keysTyped(), 1u);
  EXPECT_EQ(console.con.pollKey(), "-");
  EXPECT_EQ(console.con.pollKey(), "x");
  EXPECT_EQ(console.con.pollKey(), "");
}

TEST(Delay, WaitsOnTheClockWithinItsLimits) {
  struct Case {
    double seconds;
    std::int64_t milliseconds;
    int error;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 1000, 0}, Case{0.125, 125, 0}, Case{0.0004, 1, 0},
                       Case{2147483.647, 2147483647, 0}, Case{-1, 0, 5}, Case{4194304, 0, 5},
                       Case{2147483.648, 0, 5}, Case{std::nan(""), 0, 0}}) {
    ScriptedConsole console("");
    console.con.delaySeconds(c.seconds);
    EXPECT_EQ(console.host.nowMilliseconds(), c.milliseconds) << c.seconds;
    EXPECT_EQ(console.con.pendingError(), c.error) << c.seconds;
  }
}

// Skipped delays pass no time but still refuse what they always refused.
TEST(Delay, SkippedDelaysReturnAtOnceAfterTheirChecks) {
  ScriptedConsole console("");
  console.con.setDelaysSkipped(true);
  console.con.delaySeconds(5);
  EXPECT_EQ(console.host.nowMilliseconds(), 0);
  EXPECT_EQ(console.con.pendingError(), 0);
  for (const double bad : {-1.0, 4194304.0}) {
    ScriptedConsole refused("");
    refused.con.setDelaysSkipped(true);
    refused.con.delaySeconds(bad);
    EXPECT_EQ(refused.con.pendingError(), kIllegalFunctionCall) << bad;
  }
  console.con.setDelaysSkipped(false);
  console.con.delaySeconds(0.5);
  EXPECT_EQ(console.host.nowMilliseconds(), 500);
}

// A host with a clock of its own that sleeps in slices, as a window does.
class SlicedClockHost : public HeadlessHost {
 public:
  SlicedClockHost() : HeadlessHost("") {}
  bool eventsArriveDuringDelays() const override { return true; }
  void sleepMilliseconds(int milliseconds) override {
    slices.push_back(milliseconds);
    HeadlessHost::sleepMilliseconds(milliseconds);
    if (closeAfterSlices && slices.size() == closeAfterSlices) console->windowClosed();
    if (skipAfterSlices && slices.size() == skipAfterSlices) console->setDelaysSkipped(true);
  }
  std::vector<int> slices;
  std::size_t closeAfterSlices = 0;
  std::size_t skipAfterSlices = 0;
  Console* console = nullptr;
};

TEST(Delay, SleepsIn9MillisecondSlicesAndStopsWhenTheWindowCloses) {
  SlicedClockHost host;
  Console con(host);
  host.console = &con;
  con.delaySeconds(0.05);
  EXPECT_EQ(host.slices, (std::vector<int>{9, 9, 9, 9, 9, 5}));

  host.slices.clear();
  host.closeAfterSlices = 3;
  EXPECT_THROW(con.delaySeconds(1), ProgramEnded);
  EXPECT_EQ(host.slices.size(), 3u);
  EXPECT_TRUE(con.ended());
}

// Skipping from another thread cuts short a delay under way at its next slice.
TEST(Delay, ADelayUnderWayEndsWhenDelaysAreSkipped) {
  SlicedClockHost host;
  Console con(host);
  host.console = &con;
  host.skipAfterSlices = 2;
  con.delaySeconds(1);
  EXPECT_EQ(host.slices, (std::vector<int>{9, 9}));
  EXPECT_FALSE(con.ended());
}

TEST(EndPrompt, DiscardsWaitingKeysAndEndsAtTheNextKey) {
  ScriptedConsole console("q");
  for (char c : std::string("abc")) console.con.windowKeyPressed(Key{static_cast<std::uint8_t>(c), 0});
  console.con.setColour(14, std::nullopt);
  console.con.locate(25, 30);
  console.con.printText("old", false);
  EXPECT_THROW(console.con.waitKeyAndEnd(), ProgramEnded);
  EXPECT_EQ(console.host.keysTyped(), 1u);  // the waiting keys did not end it
  EXPECT_FALSE(console.host.starved());
  EXPECT_TRUE(console.con.ended());
  EXPECT_EQ(console.con.textCursor(), (TextCursor{25, 26}));
  // The old text of row 25 is gone; the prompt is in the foreground colour.
  EXPECT_EQ(console.con.screenImage()[pixelOffset(29 * 8 + 3, 24 * 14 + 5)], 0);
  int inked = 0;
  for (int x = 0; x < 25 * 8; ++x) {
    for (int y = 336; y < 350; ++y) inked += console.con.screenImage()[pixelOffset(x, y)] == 14;
  }
  EXPECT_GT(inked, 100);
}

// A user who presses a key the moment "Press any key to continue" is on the
// screen: the window may show a change as soon as it is made, before the
// program thread goes on.
class PromptWatchingHost : public HeadlessHost {
 public:
  PromptWatchingHost() : HeadlessHost("") {}
  void screenChanged() override {
    HeadlessHost::screenChanged();
    if (!typed && screenRowText(*console, 25).starts_with("Press any key to continue")) {
      console->windowKeyPressed(Key{'y', 21});
      typed = true;
    }
  }
  Console* console = nullptr;
  bool typed = false;
};

TEST(EndPrompt, AKeyPressedOnceThePromptShowsEndsTheProgram) {
  PromptWatchingHost host;
  Console con(host);
  host.console = &con;
  con.setScreenMode(9);
  con.windowKeyPressed(Key{'a', 30});  // typed before the prompt: discarded
  EXPECT_THROW(con.waitKeyAndEnd(), ProgramEnded);
  ASSERT_TRUE(host.typed);
  // Ended by the key, not by running out of keys to wait for.
  EXPECT_FALSE(host.starved());
  EXPECT_TRUE(con.ended());
}

}  // namespace
}  // namespace schemes
