// What the window's keyboard events store in the key buffer.
#include "console/sdl/key_mapping.h"

#include <gtest/gtest.h>

#include "tests/test_support/key_printer.h"

namespace schemes {

namespace {

struct KeyDownCase {
  const char* name;
  SDL_Keycode keycode;
  SDL_Scancode scancode;
  std::optional<Key> expected;
};

class KeyDown : public ::testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDown, StoresOnlyKeysThatNeverProduceText) {
  const KeyDownCase& c = GetParam();
  EXPECT_EQ(keyWithoutText(c.keycode, c.scancode), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDown,
    ::testing::Values(
        // Control codes, with the key's scan code.
        KeyDownCase{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, Key{13, 28}},
        KeyDownCase{"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key{13, 28}},
        KeyDownCase{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Key{8, 14}},
        KeyDownCase{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, Key{9, 15}},
        KeyDownCase{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Key{27, 1}},
        // No character: 0 and the key code.
        KeyDownCase{"Up", SDLK_UP, SDL_SCANCODE_UP, Key{0, 72}},
        KeyDownCase{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, Key{0, 80}},
        KeyDownCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, Key{0, 75}},
        KeyDownCase{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, Key{0, 77}},
        KeyDownCase{"Home", SDLK_HOME, SDL_SCANCODE_HOME, Key{0, 71}},
        KeyDownCase{"End", SDLK_END, SDL_SCANCODE_END, Key{0, 79}},
        KeyDownCase{"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, Key{0, 73}},
        KeyDownCase{"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, Key{0, 81}},
        KeyDownCase{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, Key{0, 82}},
        KeyDownCase{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, Key{0, 83}},
        KeyDownCase{"F1", SDLK_F1, SDL_SCANCODE_F1, Key{0, 59}},
        KeyDownCase{"F10", SDLK_F10, SDL_SCANCODE_F10, Key{0, 68}},
        KeyDownCase{"F12", SDLK_F12, SDL_SCANCODE_F12, Key{0, 134}},
        // Keys whose text input event brings them, and keys that bring nothing.
        KeyDownCase{"a letter", SDLK_a, SDL_SCANCODE_A, std::nullopt},
        KeyDownCase{"plus on the keypad", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, std::nullopt},
        KeyDownCase{"space", SDLK_SPACE, SDL_SCANCODE_SPACE, std::nullopt},
        KeyDownCase{"Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, std::nullopt},
        KeyDownCase{"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, std::nullopt}));

TEST(TextInput, PrintableAsciiIsStoredAsItIs) {
  EXPECT_EQ(keysFromText("+", 78), (std::vector<Key>{{'+', 78}}));
  EXPECT_EQ(keysFromText("2", 3), (std::vector<Key>{{'2', 3}}));
  EXPECT_EQ(keysFromText("a~ ", 30), (std::vector<Key>{{'a', 30}, {'~', 30}, {' ', 30}}));
}

TEST(TextInput, OtherCharactersBecomeTheirCodePage437Codes) {
  // e acute 0x82, one half 0xAB, u diaeresis 0x81, pi 0xE3, full block 0xDB.
  const std::vector<Key> keys = keysFromText("\xC3\xA9\xC2\xBD\xC3\xBC\xCF\x80\xE2\x96\x88", 0);
  const std::vector<Key> expected{{0x82, 0}, {0xAB, 0}, {0x81, 0}, {0xE3, 0}, {0xDB, 0}};
  EXPECT_EQ(keys, expected);
}

TEST(TextInput, CharactersTheCodePageLacksAndControlCodesAreDropped) {
  // The euro sign, a CJK character, an emoji, DEL, a stray continuation byte.
  EXPECT_TRUE(keysFromText("\xE2\x82\xAC\xE4\xB8\xAD\xF0\x9F\x98\x80\x7F\x80", 0).empty());
  // Around a dropped character the others stay, in order.
  EXPECT_EQ(keysFromText("1\xE2\x82\xAC" "2", 0), (std::vector<Key>{{'1', 0}, {'2', 0}}));
}

TEST(ScanCodes, FollowThePcKeyboard) {
  EXPECT_EQ(pcScanCode(SDL_SCANCODE_Q), 16);
  EXPECT_EQ(pcScanCode(SDL_SCANCODE_A), 30);
  EXPECT_EQ(pcScanCode(SDL_SCANCODE_Z), 44);
  EXPECT_EQ(pcScanCode(SDL_SCANCODE_M), 50);
  EXPECT_EQ(pcScanCode(SDL_SCANCODE_1), 2);
  EXPECT_EQ(pcScanCode(SDL_SCANCODE_0), 11);
  EXPECT_EQ(pcScanCode(SDL_SCANCODE_EQUALS), 13);  // '+' on the main keyboard
  EXPECT_EQ(pcScanCode(SDL_SCANCODE_KP_PLUS), 78);
  EXPECT_EQ(pcScanCode(SDL_SCANCODE_LGUI), 0);
}

}  // namespace
}  // namespace schemes
