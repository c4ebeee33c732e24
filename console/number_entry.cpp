// The number entry: the text typed at the cursor, kept only while it stays
// a valid number, and the screen put back as it was whenever a character is
// taken away.
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/console_screen_write.h"
#include "console/number_text.h"
#include "console/pc_keys.h"
#include "console/uninitialized.h"

namespace schemes {

namespace {

constexpr std::size_t kEntryLimit = 255;
constexpr int kBellMilliseconds = 250;

using pc_keys::kBackspace;
using pc_keys::kEnter;
using pc_keys::kTab;
constexpr std::uint8_t kBell = 7;

bool ignoredInEntry(std::uint8_t code) {
  return code == 10 || code == 11 || code == 12 || (code >= 28 && code <= 31);
}

}  // namespace

// One entry, from its first key to Enter. The target always holds the value
// of the text as it stands.
class Console::NumberEntry {
 public:
  NumberEntry(Console& console, float& target) : con_(console), target_(target) {
    target_ = 0.0f;
    con_.entryActive_ = true;
    con_.entryRowSaved_.fill(false);
    con_.entryCursor_ = con_.cursor_;
    con_.entryCursorHeld_ = con_.cursorHeld_;
  }
  ~NumberEntry() { con_.entryActive_ = false; }
  NumberEntry(const NumberEntry&) = delete;
  NumberEntry& operator=(const NumberEntry&) = delete;

  // Takes keys until Enter, or until the window is closed (the caller then
  // ends the program).
  void run() {
    for (;;) {
      showCursor();  // the block cursor, steady while the entry waits
      const std::optional<Key> key = con_.waitForEntryKey();
      if (!key) return;
      showCursor();  // inverted again: gone
      const std::uint8_t code = key->character;
      if (code == kEnter) {
        {
          ScreenWrite write(con_);
          con_.printTextUnlocked("", true);
        }
        if (con_.numberEntryObserver_) con_.numberEntryObserver_(text_);
        return;
      }
      if (code == kBackspace) {
        takeBack();
      } else if (code == kTab) {
        // Spaces up to the next multiple of 8 characters; a number refuses a
        // space, so the first refusal ends the attempt.
        do {
          if (text_.size() >= kEntryLimit || !append(' ')) break;
        } while (text_.size() % 8 != 0);
      } else if (code == kBell) {
        con_.host_.sleepMilliseconds(kBellMilliseconds);
      } else if (!ignoredInEntry(code) && text_.size() < kEntryLimit) {
        append(code);
      }
    }
  }

 private:
  void showCursor() {
    ScreenWrite write(con_);
    con_.invertCell();
  }

  // Appends one character, echoes it and keeps it only if the text stays a
  // valid number; returns whether it was kept. A refused character is shown
  // for a moment and taken away again.
  bool append(std::uint8_t code) {
    text_.push_back(static_cast<char>(code));
    {
      ScreenWrite write(con_);
      con_.echoEntryCharacter(code);
    }
    if (const NumberText check = checkNumberText(text_); check.valid) {
      target_ = check.value;
      return true;
    }
    takeBack();
    return false;
  }

  // Takes the last character away, if there is one: the screen and cursor
  // as they were before it, and the value of what remains.
  void takeBack() {
    if (!text_.empty()) {
      text_.pop_back();
      ScreenWrite write(con_);
      con_.restoreEntry(text_);
    }
    target_ = checkNumberText(text_).value;
  }

  Console& con_;
  float& target_;
  std::string text_;
};

void Console::readNumber(float& target) {
  if (pendingError_ != 0) return;
  NumberEntry entry(*this, target);
  entry.run();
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

}  // namespace schemes
