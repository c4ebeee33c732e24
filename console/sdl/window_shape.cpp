/*
 * Works out window sizes and image rectangles by arithmetic alone: correctedWindowSize picks the
 * side of a resized window to keep, and letterboxRect fits the image into a client area that stays
 * as it is. Proportions are compared by cross-multiplying in long long, which avoids both rounding
 * and int overflow.
 */
#include "console/sdl/window_shape.h"

#include <cmath>
#include <cstdlib>

#include "console/screen.h"

namespace schemes {

namespace {

// The proportion, rounded once to single precision as the console keeps it.
const float kProportion =
    static_cast<float>(static_cast<double>(kScreenWidth) / static_cast<double>(kScreenHeight));

bool sameProportion(WindowSize a, WindowSize b) {
  return static_cast<long long>(a.width) * b.height == static_cast<long long>(b.width) * a.height;
}

int truncated(double value) {
  return static_cast<int>(std::trunc(value));
}

}  // namespace

WindowSize correctedWindowSize(WindowSize before, WindowSize after, WindowSize lastProduced) {
  if (after.width <= 0 || after.height <= 0) return after;
  if (sameProportion(after, WindowSize{kScreenWidth, kScreenHeight})) return after;
  // Truncation makes sizes such as 800 x 437, not quite 640 : 350. Without this test, the same
  // size reported again would count as a tie and shrink to 799 x 437.
  if (lastProduced.width > 0 && lastProduced.height > 0 && sameProportion(after, lastProduced)) {
    return after;
  }
  const int widthChange = std::abs(after.width - before.width);
  const int heightChange = std::abs(after.height - before.height);
  WindowSize corrected = after;
  // From 640 x 350 to 800 x 360 the width changed more (160 against 10), so the height becomes 800
  // / 1.82857 = 437.5, cut to 437.
  if (widthChange > heightChange) {
    corrected.height = truncated(static_cast<double>(after.width) / double{kProportion});
  } else {
    corrected.width = truncated(static_cast<double>(after.height) * double{kProportion});
  }
  // A window keeps at least one pixel each way.
  if (corrected.width < 1) corrected.width = 1;
  if (corrected.height < 1) corrected.height = 1;
  return corrected;
}

ImageRect letterboxRect(WindowSize client) {
  ImageRect rect{0, 0, client.width, client.height};
  const long long byWidth = static_cast<long long>(client.width) * kScreenHeight;
  const long long byHeight = static_cast<long long>(client.height) * kScreenWidth;
  if (byWidth > byHeight) {
    // Wider than the screen: bars left and right.
    rect.width = static_cast<int>(byHeight / kScreenHeight);
    rect.x = (client.width - rect.width) / 2;
  } else if (byWidth < byHeight) {
    // A client area of 1920 x 1080 compares 672000 with 691200, so the height is 672000 / 640 =
    // 1050 and y is 15.
    rect.height = static_cast<int>(byWidth / kScreenWidth);
    rect.y = (client.height - rect.height) / 2;
  }
  return rect;
}

}  // namespace schemes
