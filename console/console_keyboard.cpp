// The keyboard side of the console: the key poll, the keys of a number
// entry (number_entry.cpp), the end prompt, and the window's key presses.
#include "console/console.h"
#include "console/console_screen_write.h"

namespace schemes {

namespace {

constexpr int kEntryPollMilliseconds = 10;
constexpr int kEndPromptPollMilliseconds = 100;

// Keys without a character read as two characters, code 0 and the key code.
bool isCharacterKey(Key key) {
  return key.character != 0 || key.keyCode == 0;
}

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

void Console::windowHold(bool held) {
  held_.store(held);
  if (held) eventPending_.store(true);
}

void Console::windowClosed() {
  stopRequested_.store(true);
  eventPending_.store(true);
}

}  // namespace schemes
