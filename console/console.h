// The console: the only way the program reaches the user. A 640 x 350,
// 16-colour screen with an 80 x 25 text grid, drawing operations, the
// keyboard, delays, and run-time errors reported at the end of a step.
//
// Every operation is called from the program thread. While a run-time error
// is pending, the screen, drawing and keyboard operations return at once
// without effect; ending the program always works. The window side
// (windowKeyPressed, windowKeyEndsPause, windowPausePressed, windowHold,
// windowClosed, copyFrameIfChanged)
// may be called from another thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "console/console_host.h"
#include "console/key_buffer.h"
#include "console/number_format.h"
#include "console/raster.h"
#include "console/screen.h"

namespace schemes {

// Error numbers the console raises.
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kSubscriptOutOfRange = 9;

// The message shown for a run-time error number.
std::string_view errorMessage(int number);

// The entry of a table of `size` entries that a subscript selects, as
// Console::subscriptIndex picks it, or none where that raises error 9.
// Raises nothing itself.
std::optional<std::int32_t> tableEntry(double value, std::int32_t size);

// Unwinds the program thread when the program ends; caught only where the
// program was started (runProgram).
struct ProgramEnded {};

struct TextCursor {
  int row = 1;
  int column = 1;
  friend bool operator==(const TextCursor&, const TextCursor&) = default;
};

struct GraphicsCursor {
  float x = 0.0f;
  float y = 0.0f;
};

class Console {
 public:
  explicit Console(ConsoleHost& host);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console();

  // ---- Screen and text -------------------------------------------------

  // Selects the 640 x 350 mode 9 screen: all pixels 0, the initial palette,
  // foreground 15, cursor (1, 1), whole-screen viewport. Other modes: error 5.
  void setScreenMode(int mode);
  // From now on the window keeps the screen's proportions when resized and
  // shows the image smoothly scaled.
  void setResizeMode();
  void setWindowTitle(std::string_view title);
  // Foreground 0..15 becomes the foreground colour; background b (0..63)
  // sets palette entry 0 to basePalette[b]. Out of range: error 5, no change.
  void setColour(std::optional<int> foreground, std::optional<int> background = std::nullopt);
  // Row 1..25, column 1..80 (rounded to the nearest whole number, ties to
  // even); otherwise error 5 and the cursor stays. Clears cursorHeld.
  void locate(double row, double column);
  // Writes the text at the cursor, moving to the next row first when it does
  // not fit in the rest of the row; then a line break if asked.
  void printText(std::string_view text, bool lineBreak);
  // Writes spaces up to the next print zone (columns 1, 15, 29, 43, 57).
  void advanceToPrintZone();

  // ---- Drawing ---------------------------------------------------------

  // A line in the given colour (else the foreground) and 16-bit style
  // (else solid). Never fails; what lies outside the viewport is clipped.
  void drawLine(float x1, float y1, float x2, float y2, std::optional<int> colour = std::nullopt,
                std::optional<std::uint16_t> style = std::nullopt);
  // A whole circle with the mode's aspect ratio. Never fails.
  void drawCircle(double x, double y, double radius, std::optional<int> colour = std::nullopt);
  // Corners are rounded to whole pixels (ties to even) and must lie on the
  // screen; otherwise error 5 and the viewport stays.
  void setViewport(double x1, double y1, double x2, double y2);
  // Fills the viewport with colour 0 and homes the text cursor.
  void clearViewport();

  // ---- Keyboard and timing ---------------------------------------------

  // Reads one number at the text cursor with an editable entry; refused
  // keys are taken away again at once. Returns at once when stopRequested.
  void readNumber(float& target);
  // The next waiting key without waiting: "" when none, one character, or
  // two (code 0 and the key code) for keys without a character.
  std::string pollKey();
  // For a program that waits for a key by polling: lets the backend know and
  // sleeps 10 ms before the next poll.
  void pauseBeforeNextPoll();
  // Waits 0..2147483.647 seconds (otherwise error 5), servicing events
  // every 9 ms; returns at once after that check while delays are skipped.
  void delaySeconds(double seconds);
  // "Press any key to continue" on the bottom row, then ends the program at
  // the next key.
  [[noreturn]] void waitKeyAndEnd();

  // ---- Events and run-time errors --------------------------------------

  bool eventPending() const { return eventPending_.load(); }
  int pendingError() const { return pendingError_; }
  bool stopRequested() const { return stopRequested_.load(); }
  // Records error n (n < 1 counts as 5) unless one is pending already;
  // returns the pending number.
  int raiseError(int number);
  // The event hook: stops an ended or closed program, holds a paused or held one,
  // and reports a pending error with the step number. Returns when the
  // program may go on with its next step.
  void serviceEvents(int step);
  // Marks the end of a numbered step: reports it to the step observer and
  // calls serviceEvents(step) when an event is pending.
  void endStep(int step);
  // Nearest integer, ties to even; error 6 (and 0) outside -32768.5 ..
  // 32767.5 or for a value that is not a number.
  std::int16_t roundToInt16(double value);
  // Table subscript: nearest integer, ties to even, taken as the low 32 bits
  // of its 64-bit form (not finite or out of range: entry 0); below 0 or not
  // below size gives error 9 and 0.
  std::int32_t subscriptIndex(double value, std::int32_t size);
  // Ends the program: the program thread unwinds (ProgramEnded) and the
  // backend ends the process with exit status 0.
  [[noreturn]] void endProgram();
  bool ended() const { return ended_.load(); }

  // ---- Window side -----------------------------------------------------

  KeyBuffer& keyBuffer() { return keyBuffer_; }
  // A key press from the window: ends a pause, or waits in the key buffer.
  void windowKeyPressed(Key key);
  // A key pressed while the program is paused ends the pause and is not
  // stored: returns true. Returns false, and changes nothing, when the
  // program is not paused, for the key to go its usual way.
  bool windowKeyEndsPause();
  // The Pause key: holds the program at its next step boundary.
  void windowPausePressed();
  bool paused() const { return paused_.load(); }
  // Holds the program at its next step boundary as a pause does, or lets
  // it go (held false). No key ends a hold, nor does the Pause key: the
  // window asks the user something meanwhile and keeps the keys typed for
  // its question. A program both held and paused goes on once neither is.
  void windowHold(bool held);
  bool held() const { return held_.load(); }
  // The window was closed: the program stops at its next step boundary.
  void windowClosed();
  // Copies the screen and palette when they changed since `version`.
  bool copyFrameIfChanged(std::uint64_t& version, ScreenImage& image, Palette& palette) const;

  // ---- State, for backends and tests (program thread) ------------------

  const ScreenImage& screenImage() const { return *image_; }
  const Palette& palette() const { return palette_; }
  TextCursor textCursor() const { return cursor_; }
  bool cursorHeld() const { return cursorHeld_; }
  int foreground() const { return foreground_; }
  const Viewport& viewport() const { return viewport_; }
  GraphicsCursor graphicsCursor() const { return graphicsCursor_; }
  const std::string& windowTitle() const { return title_; }
  bool smoothResize() const { return smoothResize_; }
  // True while readNumber waits for and takes the keys of a number entry.
  bool numberEntryActive() const { return entryActive_; }
  // Called with the number of every step that ends.
  void setStepObserver(std::function<void(int)> observer) { stepObserver_ = std::move(observer); }
  // Called when a number entry ends with Enter, with its text as it stands
  // (the value as typed: "24", "-", "1E").
  void setNumberEntryObserver(std::function<void(std::string_view text)> observer) {
    numberEntryObserver_ = std::move(observer);
  }
  // Any thread: while set, a delay returns as soon as its argument has been
  // checked, and one under way returns at its next slice.
  void setDelaysSkipped(bool skipped) { delaysSkipped_.store(skipped); }

 private:
  class ScreenWrite;
  class NumberEntry;

  void writeCharacter(std::uint8_t code);
  void putCharacter(std::uint8_t code, bool moreFollows, bool lineBreakAsked, bool& brokeLine);
  void lineBreak();
  void printTextUnlocked(std::string_view text, bool lineBreak);
  void invertCell();
  void saveRowsForEntry(int firstRow, int lastRow);
  void echoEntryCharacter(std::uint8_t code);
  void restoreEntry(std::string_view text);
  std::optional<Key> waitForEntryKey();

  ConsoleHost& host_;

  mutable std::mutex screenMutex_;  // guards image_ and palette_ against the display thread
  std::atomic<std::uint64_t> screenVersion_{1};
  std::unique_ptr<ScreenImage> image_;
  Palette palette_ = kMode9Palette;

  TextCursor cursor_;
  bool cursorHeld_ = false;
  int scrollTop_ = 1;
  int scrollBottom_ = 24;
  int foreground_ = 15;
  Viewport viewport_;
  GraphicsCursor graphicsCursor_{320.0f, 175.0f};
  std::string title_ = "Untitled";
  bool smoothResize_ = false;

  // The number entry puts the screen back as it was when the entry began:
  // each text row is saved before the entry first changes it.
  using TextRowPixels = std::array<std::uint8_t, kScreenWidth * kCellHeight>;
  bool entryActive_ = false;
  std::array<bool, kTextRows> entryRowSaved_{};
  std::array<std::unique_ptr<TextRowPixels>, kTextRows> entryRows_;
  TextCursor entryCursor_;
  bool entryCursorHeld_ = false;

  KeyBuffer keyBuffer_;
  int pendingError_ = 0;
  std::atomic<bool> eventPending_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> paused_{false};
  std::atomic<bool> held_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> delaysSkipped_{false};
  std::function<void(int)> stepObserver_;
  std::function<void(std::string_view)> numberEntryObserver_;
};

}  // namespace schemes
