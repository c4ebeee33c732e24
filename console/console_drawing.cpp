// Lines, circles and the viewport on the console's screen.
#include <cmath>

#include "console/console.h"
#include "console/console_screen_write.h"

namespace schemes {

void Console::drawLine(float x1, float y1, float x2, float y2, std::optional<int> colour,
                       std::optional<std::uint16_t> style) {
  if (pendingError_ != 0) return;
  {
    ScreenWrite write(*this);
    // Only the low four bits of a colour count, so 17 draws as 1 instead of raising an error.
    rasterLine(*image_, viewport_, x1, y1, x2, y2,
               static_cast<std::uint8_t>(colour.value_or(foreground_) & 15),
               style.value_or(kSolidStyle));
  }
  // The graphics cursor moves to the end point as given, even where the line was clipped.
  graphicsCursor_ = {x2, y2};
}

void Console::drawCircle(double x, double y, double radius, std::optional<int> colour) {
  if (pendingError_ != 0) return;
  {
    ScreenWrite write(*this);
    rasterCircle(*image_, viewport_, x, y, radius,
                 static_cast<std::uint8_t>(colour.value_or(foreground_) & 15));
  }
  graphicsCursor_ = {static_cast<float>(x), static_cast<float>(y)};
}

void Console::setViewport(double x1, double y1, double x2, double y2) {
  if (pendingError_ != 0) return;
  // Rounding comes before the range check: -0.5 becomes 0 and is accepted, while 639.5 becomes 640
  // and is refused as an x.
  const double left = std::nearbyint(x1), top = std::nearbyint(y1);
  const double right = std::nearbyint(x2), bottom = std::nearbyint(y2);
  auto onScreen = [](double v, int size) { return v >= 0 && v <= size - 1; };  // false for NaN
  if (!onScreen(left, kScreenWidth) || !onScreen(right, kScreenWidth) ||
      !onScreen(top, kScreenHeight) || !onScreen(bottom, kScreenHeight)) {
    raiseError(kIllegalFunctionCall);
    return;
  }
  // The corners may come in either order; sorting them keeps x1 <= x2 and y1 <= y2. The casts
  // cannot overflow after the check above.
  viewport_.x1 = static_cast<int>(std::min(left, right));
  viewport_.x2 = static_cast<int>(std::max(left, right));
  viewport_.y1 = static_cast<int>(std::min(top, bottom));
  viewport_.y2 = static_cast<int>(std::max(top, bottom));
}

void Console::clearViewport() {
  if (pendingError_ != 0) return;
  {
    ScreenWrite write(*this);
    fillViewport(*image_, viewport_, 0);
  }
  // The text cursor goes to the top of the scroll area, wherever the viewport lies.
  cursor_ = {scrollTop_, 1};
  cursorHeld_ = false;
  // The centre is measured from the viewport's own corner: columns 100 to 199 give 50, not 150.
  // The whole screen gives 320 and 175, as after setScreenMode.
  graphicsCursor_ = {static_cast<float>(viewport_.x2 - viewport_.x1 + 1) / 2.0f,
                     static_cast<float>(viewport_.y2 - viewport_.y1 + 1) / 2.0f};
}

}  // namespace schemes
