// The codes a key press leaves in the key buffer, as on the PC: the control
// characters of Enter, Backspace, Tab and Escape, the key codes that the
// keyboard BIOS reports after a 0 character for keys without one, and the
// scan codes of the physical keys (the second byte of a character key).
// Every front-end turns its own names of keys into these.
#pragma once

#include <array>
#include <cstdint>

namespace schemes::pc_keys {

// Characters.
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEscape = 27;

// Key codes of keys without a character.
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10 follow on
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;

// The key code of function key 1 to 10, which is its scan code too.
constexpr std::uint8_t functionKey(int number) {
  return static_cast<std::uint8_t>(kF1 + number - 1);
}

// Scan codes of the physical keys; 0 stands for a key the PC keyboard did
// not have. The keypad's number keys give the codes of the keys they double
// as (keypad 7 is Home), and F1 to F10 their key codes (functionKey).
namespace scan {

inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kEscape = 1;
inline constexpr std::uint8_t kMinus = 12;
inline constexpr std::uint8_t kEquals = 13;  // '+' on the main keyboard
inline constexpr std::uint8_t kBackspace = 14;
inline constexpr std::uint8_t kTab = 15;
inline constexpr std::uint8_t kLeftBracket = 26;
inline constexpr std::uint8_t kRightBracket = 27;
inline constexpr std::uint8_t kEnter = 28;  // the keypad's Enter too
inline constexpr std::uint8_t kSemicolon = 39;
inline constexpr std::uint8_t kApostrophe = 40;
inline constexpr std::uint8_t kGrave = 41;
inline constexpr std::uint8_t kBackslash = 43;
inline constexpr std::uint8_t kComma = 51;
inline constexpr std::uint8_t kPeriod = 52;
inline constexpr std::uint8_t kSlash = 53;  // the keypad's / too
inline constexpr std::uint8_t kKeypadMultiply = 55;
inline constexpr std::uint8_t kSpace = 57;
inline constexpr std::uint8_t kKeypadMinus = 74;
inline constexpr std::uint8_t kKeypad5 = 76;
inline constexpr std::uint8_t kKeypadPlus = 78;
inline constexpr std::uint8_t kNonUsBackslash = 86;  // the key beside the left Shift

// The letters A to Z, as the PC numbers them row by row.
inline constexpr std::array<std::uint8_t, 26> kLetters{30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                       36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                       31, 20, 22, 47, 17, 45, 21, 44};

// Letter 0 to 25 (A to Z).
constexpr std::uint8_t letter(int index) {
  return kLetters[static_cast<std::size_t>(index)];
}
// Digit 0 to 9: the row 1 to 9, then 0, is 2 to 11.
constexpr std::uint8_t digit(int value) {
  return static_cast<std::uint8_t>(value == 0 ? 11 : 1 + value);
}

}  // namespace scan

}  // namespace schemes::pc_keys
