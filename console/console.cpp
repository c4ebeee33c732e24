// Console state, screen mode, colours, viewport and the frame hand-over.
#include "console/console.h"

#include <cmath>

#include "console/console_screen_write.h"
#include "console/uninitialized.h"

namespace schemes {

Console::Console(ConsoleHost& host) : host_(host), image_(makeUninitialized<ScreenImage>()) {
  // Every pixel gets its first value here, before any can be read.
  image_->fill(0);
}

Console::~Console() = default;

void Console::setScreenMode(int mode) {
  if (pendingError_ != 0) return;
  if (mode != 9) {
    raiseError(kIllegalFunctionCall);
    return;
  }
  {
    // The inner scope ends the write before the host is told of the new mode. The text and cursor
    // state below belongs to the program thread alone and is set outside it.
    ScreenWrite write(*this);
    image_->fill(0);
    palette_ = kMode9Palette;
  }
  foreground_ = 15;
  cursor_ = {1, 1};
  cursorHeld_ = false;
  scrollTop_ = 1;
  scrollBottom_ = 24;
  viewport_ = Viewport{};
  graphicsCursor_ = {320.0f, 175.0f};
  host_.screenModeSelected();
}

void Console::setResizeMode() {
  if (pendingError_ != 0) return;
  smoothResize_ = true;
  host_.resizeModeSelected();
}

void Console::setWindowTitle(std::string_view title) {
  if (pendingError_ != 0) return;
  title_ = std::string(title);
  host_.windowTitleChanged(title_);
}

void Console::setColour(std::optional<int> foreground, std::optional<int> background) {
  if (pendingError_ != 0) return;
  // Both arguments are checked before either is applied: foreground 7 with background 64 raises
  // error 5 and leaves the foreground as it was.
  if ((foreground && (*foreground < 0 || *foreground > 15)) ||
      (background && (*background < 0 || *background > 63))) {
    raiseError(kIllegalFunctionCall);
    return;
  }
  if (foreground) foreground_ = *foreground;
  if (background) {
    // In mode 9 the background picks the colour of palette entry 0; the
    // background index itself stays 0.
    ScreenWrite write(*this);
    palette_[0] = basePalette[static_cast<std::size_t>(*background)];
  }
}

bool Console::copyFrameIfChanged(std::uint64_t& version, ScreenImage& image,
                                 Palette& palette) const {
  // An unchanged screen costs one atomic load and no lock. The count starts at 1, so a caller
  // starting from 0 gets the first frame.
  if (screenVersion_.load() == version) return false;
  std::lock_guard lock(screenMutex_);
  // Read again under the lock, because the version may have moved on since the first check; the
  // caller should keep the number current at the copy.
  version = screenVersion_.load();
  image = *image_;
  palette = palette_;
  return true;
}

}  // namespace schemes
