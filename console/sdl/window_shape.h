// The window's proportions: how a user's resize is corrected to 640 : 350,
// and where the image goes in a window whose size the program must not
// change (maximised or full screen). No window library here, so the rules
// can be tested without a display.
#pragma once

namespace schemes {

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

struct ImageRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ImageRect&, const ImageRect&) = default;
};

// The size the console gives a window the user resized from `before` to
// `after`: the dimension that changed more stays (on a tie, the height) and
// the other follows it with r = 640 / 350 held in single precision,
// truncated to whole pixels. A size already in the screen's proportion, or
// in the last proportion the console produced itself, stays as it is.
WindowSize correctedWindowSize(WindowSize before, WindowSize after, WindowSize lastProduced);

// The largest 640 : 350 rectangle that fits in the client area, centred.
ImageRect letterboxRect(WindowSize client);

}  // namespace schemes
