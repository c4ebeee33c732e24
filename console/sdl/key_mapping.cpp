/*
 * Translates SDL key codes, scan codes and UTF-8 text into the PC's key values. A key-down is
 * matched by its layout-dependent key code, while the scan code stored with control characters
 * comes from the physical key. Text is cut into UTF-8 sequences, and each one is decoded and
 * looked up in code page 437; what fails is skipped without stopping the rest.
 */
#include "console/sdl/key_mapping.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/code_page_437.h"
#include "console/pc_keys.h"

namespace schemes {

namespace {

using namespace pc_keys;

// The length of the UTF-8 sequence that starts with this byte; 1 for a
// byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
  // The high bits of the lead byte give the length: 0xC3 & 0xE0 is 0xC0, so two bytes. A stray
  // continuation byte such as 0xA9 matches no test and counts as one, so the caller still moves
  // on.
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// One UTF-8 encoded character's code in code page 437; nullopt for a
// malformed sequence, control characters and characters the code page lacks.
std::optional<std::uint8_t> codePage437(std::string_view character) {
  // Needs at least one byte, which the loop in keysFromText ensures.
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) {
    // A lone byte from 0x80 up is not a character in UTF-8, so it must not be looked up as if it
    // were a code point.
    return lead < 0x80 ? codePage437FromUnicode(lead) : std::nullopt;
  }
  // Catches a sequence cut off by the end of the text, which arrives here shorter than its lead
  // byte promises.
  if (character.size() != sequenceLength(lead)) return std::nullopt;
  // The mask drops the length bits: for two bytes 0x7F >> 2 is 0x1F. With C3 A9, the lead gives 3,
  // and the loop makes (3 << 6) | 0x29 = 0xE9.
  char32_t codePoint = lead & (0x7Fu >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) {
    const auto next = static_cast<unsigned char>(character[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  return codePage437FromUnicode(codePoint);
}

// The named physical keys of the PC keyboard that are not letters, digits or
// F1 to F10, by SDL's names.
constexpr std::pair<SDL_Scancode, std::uint8_t> kNamedScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, scan::kEscape},
    {SDL_SCANCODE_MINUS, scan::kMinus},
    {SDL_SCANCODE_EQUALS, scan::kEquals},
    {SDL_SCANCODE_BACKSPACE, scan::kBackspace},
    {SDL_SCANCODE_TAB, scan::kTab},
    {SDL_SCANCODE_LEFTBRACKET, scan::kLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, scan::kRightBracket},
    {SDL_SCANCODE_RETURN, scan::kEnter},
    {SDL_SCANCODE_KP_ENTER, scan::kEnter},
    {SDL_SCANCODE_SEMICOLON, scan::kSemicolon},
    {SDL_SCANCODE_APOSTROPHE, scan::kApostrophe},
    {SDL_SCANCODE_GRAVE, scan::kGrave},
    {SDL_SCANCODE_BACKSLASH, scan::kBackslash},
    {SDL_SCANCODE_COMMA, scan::kComma},
    {SDL_SCANCODE_PERIOD, scan::kPeriod},
    {SDL_SCANCODE_SLASH, scan::kSlash},
    {SDL_SCANCODE_KP_DIVIDE, scan::kSlash},
    {SDL_SCANCODE_KP_MULTIPLY, scan::kKeypadMultiply},
    {SDL_SCANCODE_SPACE, scan::kSpace},
    {SDL_SCANCODE_KP_7, kHome},
    {SDL_SCANCODE_KP_8, kUp},
    {SDL_SCANCODE_KP_9, kPageUp},
    {SDL_SCANCODE_KP_MINUS, scan::kKeypadMinus},
    {SDL_SCANCODE_KP_4, kLeft},
    {SDL_SCANCODE_KP_5, scan::kKeypad5},
    {SDL_SCANCODE_KP_6, kRight},
    {SDL_SCANCODE_KP_PLUS, scan::kKeypadPlus},
    {SDL_SCANCODE_KP_1, kEnd},
    {SDL_SCANCODE_KP_2, kDown},
    {SDL_SCANCODE_KP_3, kPageDown},
    {SDL_SCANCODE_KP_0, kInsert},
    {SDL_SCANCODE_KP_PERIOD, kDelete},
    {SDL_SCANCODE_NONUSBACKSLASH, scan::kNonUsBackslash},
};

}  // namespace

std::uint8_t pcScanCode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return scan::letter(scancode - SDL_SCANCODE_A);
  }
  // SDL orders the digits 1 to 9, then 0, as the PC does.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    // Key 1 gives 1 and key 9 gives 9; key 0, tenth in SDL's order, gives 10 % 10 = 0.
    return scan::digit((scancode - SDL_SCANCODE_1 + 1) % 10);
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return functionKey(scancode - SDL_SCANCODE_F1 + 1);
  }
  // The separate arrow keys are not in the table and end as kNone; keyWithoutText finds them by
  // key code instead.
  for (const auto& [named, code] : kNamedScanCodes) {
    if (named == scancode) return code;
  }
  return scan::kNone;
}

std::optional<Key> keyWithoutText(SDL_Keycode keycode, SDL_Scancode scancode) {
  const std::uint8_t scan = pcScanCode(scancode);
  // Control keys carry a character and the physical key's scan code; the others carry character 0
  // and are told apart by the second value alone.
  auto control = [scan](std::uint8_t code) { return Key{code, scan}; };
  auto noCharacter = [](std::uint8_t code) { return Key{0, code}; };
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10) {
    return noCharacter(functionKey(keycode - SDLK_F1 + 1));
  }
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return control(kEnter);
    case SDLK_BACKSPACE:
      return control(kBackspace);
    case SDLK_TAB:
      return control(kTab);
    case SDLK_ESCAPE:
      return control(kEscape);
    case SDLK_UP:
      return noCharacter(kUp);
    case SDLK_DOWN:
      return noCharacter(kDown);
    case SDLK_LEFT:
      return noCharacter(kLeft);
    case SDLK_RIGHT:
      return noCharacter(kRight);
    case SDLK_HOME:
      return noCharacter(kHome);
    case SDLK_END:
      return noCharacter(kEnd);
    case SDLK_PAGEUP:
      return noCharacter(kPageUp);
    case SDLK_PAGEDOWN:
      return noCharacter(kPageDown);
    case SDLK_INSERT:
      return noCharacter(kInsert);
    case SDLK_DELETE:
      return noCharacter(kDelete);
    case SDLK_F11:
      return noCharacter(kF11);
    case SDLK_F12:
      return noCharacter(kF12);
    // Keypad digits also end here, since their key codes differ from those of the arrows and Home.
    default:
      return std::nullopt;
  }
}

std::vector<Key> keysFromText(std::string_view utf8, std::uint8_t keyCode) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    // Limited to the bytes left, so that i never passes the end of the text.
    const std::size_t length =
        std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    if (const std::optional<std::uint8_t> code = codePage437(utf8.substr(i, length))) {
      keys.push_back(Key{*code, keyCode});
    }
    i += length;
  }
  return keys;
}

}  // namespace schemes
