// The keyboard side of the console: the number entry, the key poll, the
// end prompt, and the window's key presses.
#include <cstring>

#include "console/console.h"
#include "console/console_screen_write.h"
#include "console/number_text.h"
#include "console/pc_keys.h"
#include "console/uninitialized.h"

namespace schemes {

namespace {

constexpr std::size_t kEntryLimit = 255;
constexpr int kEntryPollMilliseconds = 10;
constexpr int kEndPromptPollMilliseconds = 100;
constexpr int kBellMilliseconds = 250;

using pc_keys::kBackspace;
using pc_keys::kEnter;
using pc_keys::kTab;
constexpr std::uint8_t kBell = 7;

bool ignoredInEntry(std::uint8_t code) {
  return code == 10 || code == 11 || code == 12 || (code >= 28 && code <= 31);
}

// Keys without a character read as two characters, code 0 and the key code.
bool isCharacterKey(Key key) { return key.character != 0 || key.keyCode == 0; }

}  // namespace

std::string Console::pollKey() {
  if (pendingError_ != 0) return {};
  host_.sleepMilliseconds(0);  // a loop of polls must not starve the window
  host_.keyWanted(*this);
  const std::optional<Key> key = keyBuffer_.pop();
  if (!key) return {};
  if (isCharacterKey(*key)) return std::string(1, static_cast<char>(key->character));
  return std::string{'\0', static_cast<char>(key->keyCode)};
}

void Console::pauseBeforeNextPoll() {
  if (pendingError_ != 0) return;
  if (keyBuffer_.empty()) host_.waitingForKey(*this);
  host_.sleepMilliseconds(kEntryPollMilliseconds);
}

std::optional<Key> Console::waitForEntryKey() {
  for (;;) {
    if (stopRequested()) return std::nullopt;
    host_.keyWanted(*this);
    if (const std::optional<Key> key = keyBuffer_.pop()) {
      if (isCharacterKey(*key)) return key;
      continue;  // keys without a character mean nothing to the entry
    }
    host_.waitingForKey(*this);
    if (stopRequested()) return std::nullopt;
    host_.sleepMilliseconds(kEntryPollMilliseconds);
  }
}

void Console::invertCell() {
  if (entryActive_) saveRowsForEntry(cursor_.row, cursor_.row);
  const int left = (cursor_.column - 1) * kCellWidth;
  const int top = (cursor_.row - 1) * kCellHeight;
  const auto ink = static_cast<std::uint8_t>(foreground_ & 15);
  for (int row = 0; row < kCellHeight; ++row) {
    std::uint8_t* pixel = image_->data() + pixelOffset(left, top + row);
    for (int x = 0; x < kCellWidth; ++x) pixel[x] ^= ink;
  }
}

// Writes one character of the entry as printText writes a character,
// without the fit check.
void Console::echoEntryCharacter(std::uint8_t code) {
  if (cursorHeld_) {
    cursorHeld_ = false;
    lineBreak();
  }
  bool brokeLine = false;
  putCharacter(code, false, false, brokeLine);
}

void Console::saveRowsForEntry(int firstRow, int lastRow) {
  for (int row = firstRow; row <= lastRow; ++row) {
    const auto index = static_cast<std::size_t>(row - 1);
    if (entryRowSaved_[index]) continue;
    if (!entryRows_[index]) entryRows_[index] = makeUninitialized<TextRowPixels>();
    std::memcpy(entryRows_[index]->data(), image_->data() + pixelOffset(0, (row - 1) * kCellHeight),
                sizeof(TextRowPixels));
    entryRowSaved_[index] = true;
  }
}

// Puts the screen and cursor back as they were when the entry began and
// writes the text again from there.
void Console::restoreEntry(std::string_view text) {
  for (std::size_t index = 0; index < entryRowSaved_.size(); ++index) {
    if (!entryRowSaved_[index]) continue;
    std::memcpy(image_->data() + pixelOffset(0, static_cast<int>(index) * kCellHeight),
                entryRows_[index]->data(), sizeof(TextRowPixels));
  }
  cursor_ = entryCursor_;
  cursorHeld_ = entryCursorHeld_;
  for (const char c : text) echoEntryCharacter(static_cast<std::uint8_t>(c));
}

void Console::readNumber(float& target) {
  if (pendingError_ != 0) return;
  target = 0.0f;
  entryActive_ = true;
  entryRowSaved_.fill(false);
  entryCursor_ = cursor_;
  entryCursorHeld_ = cursorHeld_;
  struct EntryEnd {
    bool& active;
    ~EntryEnd() { active = false; }
  } entryEnd{entryActive_};
  std::string text;

  // Appends one character, echoes it and keeps it only if the text stays a
  // valid number; returns whether it was kept.
  auto append = [&](std::uint8_t code) {
    text.push_back(static_cast<char>(code));
    {
      ScreenWrite write(*this);
      echoEntryCharacter(code);
    }
    if (const NumberText check = checkNumberText(text); check.valid) {
      target = check.value;
      return true;
    }
    // The refused character is shown for a moment and taken away again.
    text.pop_back();
    {
      ScreenWrite write(*this);
      restoreEntry(text);
    }
    target = checkNumberText(text).value;
    return false;
  };

  for (;;) {
    {
      ScreenWrite write(*this);
      invertCell();  // the block cursor, steady while the entry waits
    }
    const std::optional<Key> key = waitForEntryKey();
    if (!key) return;  // the window was closed: the caller ends the program
    {
      ScreenWrite write(*this);
      invertCell();
    }
    const std::uint8_t code = key->character;
    if (code == kEnter) {
      {
        ScreenWrite write(*this);
        printTextUnlocked("", true);
      }
      if (numberEntryObserver_) numberEntryObserver_(text);
      return;
    }
    if (code == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        ScreenWrite write(*this);
        restoreEntry(text);
      }
      target = checkNumberText(text).value;
    } else if (code == kTab) {
      // Spaces up to the next multiple of 8 characters; a number refuses a
      // space, so the first refusal ends the attempt.
      do {
        if (text.size() >= kEntryLimit || !append(' ')) break;
      } while (text.size() % 8 != 0);
    } else if (code == kBell) {
      host_.sleepMilliseconds(kBellMilliseconds);
    } else if (!ignoredInEntry(code) && text.size() < kEntryLimit) {
      append(code);
    }
  }
}

void Console::waitKeyAndEnd() {
  // The keys typed before the prompt are discarded before it is drawn: the
  // window may show the prompt at once, and a key pressed then must count.
  while (keyBuffer_.pop()) {
  }
  {
    ScreenWrite write(*this);
    scrollTop_ = kTextRows;
    scrollBottom_ = kTextRows;
    cursor_ = {kTextRows, 1};
    cursorHeld_ = false;
    lineBreak();  // clears the bottom row
    printTextUnlocked("Press any key to continue", false);
  }
  for (;;) {
    if (stopRequested()) endProgram();
    host_.keyWanted(*this);
    if (keyBuffer_.pop()) endProgram();
    host_.waitingForKey(*this);
    host_.sleepMilliseconds(kEndPromptPollMilliseconds);
  }
}

void Console::windowKeyPressed(Key key) {
  if (paused_.load()) {
    paused_.store(false);  // the key that ends a pause is not stored
    return;
  }
  keyBuffer_.push(key);
}

bool Console::windowKeyEndsPause() {
  return paused_.exchange(false);
}

void Console::windowPausePressed() {
  if (paused_.load()) {
    paused_.store(false);
    return;
  }
  paused_.store(true);
  eventPending_.store(true);
}

void Console::windowClosed() {
  stopRequested_.store(true);
  eventPending_.store(true);
}

}  // namespace schemes
