#include "console/web/browser_keys.h"

#include <gtest/gtest.h>

#include "tests/test_support/key_printer.h"

namespace schemes {

namespace {

struct Press {
  char32_t character;
  const char* keyName;
  const char* code;
  std::optional<Key> expected;
};

TEST(BrowserKeys, PressesBecomeTheKeysTheWindowStores) {
  const Press presses[] = {
      // Characters: their code page 437 code and the physical key's scan code.
      {U'2', "2", "Digit2", Key{'2', 3}},
      {U'0', "0", "Digit0", Key{'0', 11}},
      {U'+', "+", "Equal", Key{'+', 13}},
      {U'+', "+", "NumpadAdd", Key{'+', 78}},
      {U'-', "-", "NumpadSubtract", Key{'-', 74}},
      {U'.', ".", "NumpadDecimal", Key{'.', 83}},
      {U'a', "a", "KeyA", Key{'a', 30}},
      {U'Q', "Q", "KeyQ", Key{'Q', 16}},
      {U'z', "z", "KeyZ", Key{'z', 44}},
      {U' ', " ", "Space", Key{' ', 57}},
      {U'\u00E9', "\u00E9", "Digit2", Key{0x82, 3}},  // e acute on a French keyboard
      {U'\u00BD', "\u00BD", "", Key{0xAB, 0}},         // one half, from an on-screen key
      // Control characters with their scan codes.
      {0, "Enter", "Enter", Key{13, 28}},
      {0, "Enter", "NumpadEnter", Key{13, 28}},
      {0, "Backspace", "Backspace", Key{8, 14}},
      {0, "Tab", "Tab", Key{9, 15}},
      {0, "Escape", "Escape", Key{27, 1}},
      // Keys without a character: 0 and the key code.
      {0, "ArrowUp", "ArrowUp", Key{0, 72}},
      {0, "ArrowLeft", "Numpad4", Key{0, 75}},
      {0, "Delete", "Delete", Key{0, 83}},
      {0, "PageDown", "PageDown", Key{0, 81}},
      {0, "F1", "F1", Key{0, 59}},
      {0, "F10", "F10", Key{0, 68}},
      {0, "F11", "F11", Key{0, 133}},
      {0, "F12", "F12", Key{0, 134}},
      // Nothing for the console.
      {0, "Shift", "ShiftLeft", std::nullopt},
      {0, "Dead", "BracketLeft", std::nullopt},
      {0, "F13", "F13", std::nullopt},
      {0, "F0", "F0", std::nullopt},
      {0, "Unidentified", "", std::nullopt},
      {U'\u20AC', "\u20AC", "KeyE", std::nullopt},  // the euro sign is not in the code page
      {0x1F600, "\U0001F600", "", std::nullopt},
  };
  for (const Press& press : presses) {
    EXPECT_EQ(browserKey(press.character, press.keyName, press.code), press.expected)
        << press.keyName << " / " << press.code;
  }
}

TEST(BrowserKeys, ScanCodesFollowThePcKeyboard) {
  const std::pair<const char*, int> codes[] = {
      {"KeyA", 30}, {"KeyM", 50},   {"Digit1", 2},  {"Digit9", 10}, {"Digit0", 11},
      {"F1", 59},   {"F10", 68},    {"Minus", 12},  {"Slash", 53},  {"IntlBackslash", 86},
      {"Key", 0},   {"Keya", 0},    {"KeyAB", 0},   {"DigitX", 0},  {"F11", 0},
      {"F01", 0},   {"MetaLeft", 0}, {"", 0},
  };
  for (const auto& [code, scan] : codes) EXPECT_EQ(pcScanCodeOfBrowserCode(code), scan) << code;
}

}  // namespace
}  // namespace schemes
