/*
 * Maps the browser's names for keys to the console's two-byte keys, by constant tables and a few
 * name patterns, with no state kept between presses. browserKey first finds the scan code of the
 * physical key, then goes by the typed character if there is one and by the key's name if not.
 */
#include "console/web/browser_keys.h"

#include <array>
#include <utility>

#include "console/code_page_437.h"
#include "console/pc_keys.h"

namespace schemes {

namespace {

using namespace pc_keys;

// The named physical keys of the PC keyboard that are not letters, digits or
// F1 to F10, by the browser's names.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 33> kNamedScanCodes{{
    {"Escape", scan::kEscape},
    {"Minus", scan::kMinus},
    {"Equal", scan::kEquals},
    {"Backspace", scan::kBackspace},
    {"Tab", scan::kTab},
    {"BracketLeft", scan::kLeftBracket},
    {"BracketRight", scan::kRightBracket},
    {"Enter", scan::kEnter},
    {"NumpadEnter", scan::kEnter},
    {"Semicolon", scan::kSemicolon},
    {"Quote", scan::kApostrophe},
    {"Backquote", scan::kGrave},
    {"Backslash", scan::kBackslash},
    {"Comma", scan::kComma},
    {"Period", scan::kPeriod},
    {"Slash", scan::kSlash},
    {"NumpadDivide", scan::kSlash},
    {"NumpadMultiply", scan::kKeypadMultiply},
    {"Space", scan::kSpace},
    {"Numpad7", kHome},
    {"Numpad8", kUp},
    {"Numpad9", kPageUp},
    {"NumpadSubtract", scan::kKeypadMinus},
    {"Numpad4", kLeft},
    {"Numpad5", scan::kKeypad5},
    {"Numpad6", kRight},
    {"NumpadAdd", scan::kKeypadPlus},
    {"Numpad1", kEnd},
    {"Numpad2", kDown},
    {"Numpad3", kPageDown},
    {"Numpad0", kInsert},
    {"NumpadDecimal", kDelete},
    {"IntlBackslash", scan::kNonUsBackslash},
}};

// Keys without a character, by the browser's key name.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 12> kKeysWithoutCharacter{{
    {"ArrowUp", kUp},
    {"ArrowDown", kDown},
    {"ArrowLeft", kLeft},
    {"ArrowRight", kRight},
    {"Home", kHome},
    {"End", kEnd},
    {"PageUp", kPageUp},
    {"PageDown", kPageDown},
    {"Insert", kInsert},
    {"Delete", kDelete},
    {"F11", kF11},
    {"F12", kF12},
}};

// N lets one linear search serve both tables, whose lengths differ; nullopt leaves it to the
// caller what a missing name means.
template <std::size_t N>
std::optional<std::uint8_t> lookUp(
    const std::array<std::pair<std::string_view, std::uint8_t>, N>& table, std::string_view name) {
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
  // "F10" is read as 1, then 1 * 10 + 0 = 10. "F05" fails for its leading zero, and "F11" and
  // "F12" for the range, which sends browserKey on to kKeysWithoutCharacter, where those two have
  // their codes.
  return (number >= 1 && number <= 10 && name[1] != '0') ? number : 0;
}

}  // namespace

std::uint8_t pcScanCodeOfBrowserCode(std::string_view code) {
  // The length is tested first, so that code[3] exists and a longer name with the same start is
  // not taken for a letter. "KeyC" asks for letter 2, counted from A as 0.
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return scan::letter(code[3] - 'A');
  }
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return scan::digit(code[5] - '0');
  }
  if (const int f = functionKeyNumber(code)) return functionKey(f);
  // An unknown name gives kNone instead of a failure, so browserKey can still deliver a character
  // typed on a key that the PC keyboard did not have.
  return lookUp(kNamedScanCodes, code).value_or(scan::kNone);
}

std::optional<Key> browserKey(char32_t character, std::string_view keyName, std::string_view code) {
  const std::uint8_t scan = pcScanCodeOfBrowserCode(code);
  // A typed character decides alone: if code page 437 lacks it, the press is dropped and the key's
  // name is not tried.
  if (character != 0) {
    if (const std::optional<std::uint8_t> typed = codePage437FromUnicode(character)) {
      return Key{*typed, scan};
    }
    return std::nullopt;
  }
  // These four keys have control characters, so they carry the physical key's scan code as typed
  // characters do. The keys after them put 0 first and take their second byte from the key's name,
  // not from the physical key.
  if (keyName == "Enter") return Key{kEnter, scan};
  if (keyName == "Backspace") return Key{kBackspace, scan};
  if (keyName == "Tab") return Key{kTab, scan};
  if (keyName == "Escape") return Key{kEscape, scan};
  if (const int f = functionKeyNumber(keyName)) return Key{0, functionKey(f)};
  if (const std::optional<std::uint8_t> keyCode = lookUp(kKeysWithoutCharacter, keyName)) {
    return Key{0, *keyCode};
  }
  return std::nullopt;
}

}  // namespace schemes
