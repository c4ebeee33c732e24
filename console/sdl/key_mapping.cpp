#include "console/sdl/key_mapping.h"

#include <algorithm>
#include <string>

#include "console/code_page_437.h"
#include "console/pc_keys.h"

namespace schemes {

namespace {

using namespace pc_keys;

// The length of the UTF-8 sequence that starts with this byte; 1 for a
// byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// One UTF-8 encoded character's code in code page 437; nullopt for a
// malformed sequence, control characters and characters the code page lacks.
std::optional<std::uint8_t> codePage437(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) {
    return lead < 0x80 ? codePage437FromUnicode(lead) : std::nullopt;
  }
  if (character.size() != sequenceLength(lead)) return std::nullopt;
  char32_t codePoint = lead & (0x7Fu >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) {
    const auto next = static_cast<unsigned char>(character[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  return codePage437FromUnicode(codePoint);
}

}  // namespace

std::uint8_t pcScanCode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return scan::letter(scancode - SDL_SCANCODE_A);
  }
  // SDL orders the digits 1 to 9, then 0, as the PC does.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    return scan::digit((scancode - SDL_SCANCODE_1 + 1) % 10);
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return functionKey(scancode - SDL_SCANCODE_F1 + 1);
  }
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return scan::kEscape;
    case SDL_SCANCODE_MINUS: return scan::kMinus;
    case SDL_SCANCODE_EQUALS: return scan::kEquals;
    case SDL_SCANCODE_BACKSPACE: return scan::kBackspace;
    case SDL_SCANCODE_TAB: return scan::kTab;
    case SDL_SCANCODE_LEFTBRACKET: return scan::kLeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return scan::kRightBracket;
    case SDL_SCANCODE_RETURN: return scan::kEnter;
    case SDL_SCANCODE_KP_ENTER: return scan::kEnter;
    case SDL_SCANCODE_SEMICOLON: return scan::kSemicolon;
    case SDL_SCANCODE_APOSTROPHE: return scan::kApostrophe;
    case SDL_SCANCODE_GRAVE: return scan::kGrave;
    case SDL_SCANCODE_BACKSLASH: return scan::kBackslash;
    case SDL_SCANCODE_COMMA: return scan::kComma;
    case SDL_SCANCODE_PERIOD: return scan::kPeriod;
    case SDL_SCANCODE_SLASH: return scan::kSlash;
    case SDL_SCANCODE_KP_DIVIDE: return scan::kSlash;
    case SDL_SCANCODE_KP_MULTIPLY: return scan::kKeypadMultiply;
    case SDL_SCANCODE_SPACE: return scan::kSpace;
    case SDL_SCANCODE_KP_7: return kHome;
    case SDL_SCANCODE_KP_8: return kUp;
    case SDL_SCANCODE_KP_9: return kPageUp;
    case SDL_SCANCODE_KP_MINUS: return scan::kKeypadMinus;
    case SDL_SCANCODE_KP_4: return kLeft;
    case SDL_SCANCODE_KP_5: return scan::kKeypad5;
    case SDL_SCANCODE_KP_6: return kRight;
    case SDL_SCANCODE_KP_PLUS: return scan::kKeypadPlus;
    case SDL_SCANCODE_KP_1: return kEnd;
    case SDL_SCANCODE_KP_2: return kDown;
    case SDL_SCANCODE_KP_3: return kPageDown;
    case SDL_SCANCODE_KP_0: return kInsert;
    case SDL_SCANCODE_KP_PERIOD: return kDelete;
    case SDL_SCANCODE_NONUSBACKSLASH: return scan::kNonUsBackslash;
    default: return scan::kNone;
  }
}

std::optional<Key> keyWithoutText(SDL_Keycode keycode, SDL_Scancode scancode) {
  const std::uint8_t scan = pcScanCode(scancode);
  auto control = [scan](std::uint8_t code) { return Key{code, scan}; };
  auto noCharacter = [](std::uint8_t code) { return Key{0, code}; };
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10) {
    return noCharacter(functionKey(keycode - SDLK_F1 + 1));
  }
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return control(kEnter);
    case SDLK_BACKSPACE: return control(kBackspace);
    case SDLK_TAB: return control(kTab);
    case SDLK_ESCAPE: return control(kEscape);
    case SDLK_UP: return noCharacter(kUp);
    case SDLK_DOWN: return noCharacter(kDown);
    case SDLK_LEFT: return noCharacter(kLeft);
    case SDLK_RIGHT: return noCharacter(kRight);
    case SDLK_HOME: return noCharacter(kHome);
    case SDLK_END: return noCharacter(kEnd);
    case SDLK_PAGEUP: return noCharacter(kPageUp);
    case SDLK_PAGEDOWN: return noCharacter(kPageDown);
    case SDLK_INSERT: return noCharacter(kInsert);
    case SDLK_DELETE: return noCharacter(kDelete);
    case SDLK_F11: return noCharacter(kF11);
    case SDLK_F12: return noCharacter(kF12);
    default: return std::nullopt;
  }
}

std::vector<Key> keysFromText(std::string_view utf8, std::uint8_t keyCode) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < utf8.size();) {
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
