#include "console/web/browser_keys.h"

#include <array>
#include <utility>

#include "console/code_page_437.h"
#include "console/pc_keys.h"

namespace schemes {

namespace {

using namespace pc_keys;

// The named physical keys of the PC keyboard that are not letters, digits or
// F1 to F10, with their scan codes; the keypad's number keys give the codes
// of the keys they double as.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 33> kNamedScanCodes{{
    {"Escape", 1},          {"Minus", 12},          {"Equal", 13},
    {"Backspace", 14},      {"Tab", 15},            {"BracketLeft", 26},
    {"BracketRight", 27},   {"Enter", 28},          {"NumpadEnter", 28},
    {"Semicolon", 39},      {"Quote", 40},          {"Backquote", 41},
    {"Backslash", 43},      {"Comma", 51},          {"Period", 52},
    {"Slash", 53},          {"NumpadDivide", 53},   {"NumpadMultiply", 55},
    {"Space", 57},          {"Numpad7", kHome},     {"Numpad8", kUp},
    {"Numpad9", kPageUp},   {"NumpadSubtract", 74}, {"Numpad4", kLeft},
    {"Numpad5", 76},        {"Numpad6", kRight},    {"NumpadAdd", 78},
    {"Numpad1", kEnd},      {"Numpad2", kDown},     {"Numpad3", kPageDown},
    {"Numpad0", kInsert},   {"NumpadDecimal", kDelete}, {"IntlBackslash", 86},
}};

// Keys without a character, by the browser's key name.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 12> kKeysWithoutCharacter{{
    {"ArrowUp", kUp},       {"ArrowDown", kDown}, {"ArrowLeft", kLeft}, {"ArrowRight", kRight},
    {"Home", kHome},        {"End", kEnd},        {"PageUp", kPageUp},  {"PageDown", kPageDown},
    {"Insert", kInsert},    {"Delete", kDelete},  {"F11", kF11},        {"F12", kF12},
}};

template <std::size_t N>
std::optional<std::uint8_t> lookUp(const std::array<std::pair<std::string_view, std::uint8_t>, N>& table,
                                   std::string_view name) {
  for (const auto& [entry, value] : table) {
    if (entry == name) return value;
  }
  return std::nullopt;
}

// "F1" to "F10" as 1 to 10; 0 for any other name.
int functionKeyNumber(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
  int number = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return (number >= 1 && number <= 10 && name[1] != '0') ? number : 0;
}

}  // namespace

std::uint8_t pcScanCodeOfBrowserCode(std::string_view code) {
  // Letters in alphabetical order, as the PC numbers them.
  static constexpr std::uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return kLetters[code[3] - 'A'];
  }
  // The digits 1 to 9, then 0, are 2 to 11.
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return static_cast<std::uint8_t>(code[5] == '0' ? 11 : 1 + (code[5] - '0'));
  }
  if (const int f = functionKeyNumber(code)) return static_cast<std::uint8_t>(kF1 + f - 1);
  return lookUp(kNamedScanCodes, code).value_or(0);
}

std::optional<Key> browserKey(char32_t character, std::string_view keyName, std::string_view code) {
  const std::uint8_t scan = pcScanCodeOfBrowserCode(code);
  if (character != 0) {
    if (const std::optional<std::uint8_t> typed = codePage437FromUnicode(character)) {
      return Key{*typed, scan};
    }
    return std::nullopt;
  }
  if (keyName == "Enter") return Key{kEnter, scan};
  if (keyName == "Backspace") return Key{kBackspace, scan};
  if (keyName == "Tab") return Key{kTab, scan};
  if (keyName == "Escape") return Key{kEscape, scan};
  if (const int f = functionKeyNumber(keyName)) return Key{0, static_cast<std::uint8_t>(kF1 + f - 1)};
  if (const std::optional<std::uint8_t> keyCode = lookUp(kKeysWithoutCharacter, keyName)) {
    return Key{0, *keyCode};
  }
  return std::nullopt;
}

}  // namespace schemes
