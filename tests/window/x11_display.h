// What the window tests need from the X server: finding the program's
// windows, their size and pixels, and closing a window as a user does
// (WM_DELETE_WINDOW, not by destroying it).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "rgb_image.h"

struct _XDisplay;  // Xlib's Display

namespace schemes::window_test {

using WindowId = unsigned long;

struct ClientSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

class X11Display {
 public:
  // Connects to $DISPLAY; connected() tells whether that worked.
  X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;
  ~X11Display();

  bool connected() const { return display_ != nullptr; }

  // The mapped window whose _NET_WM_PID is pid.
  std::optional<WindowId> windowOfProcess(pid_t pid);
  // The mapped windows with this caption (WM_NAME or the UTF-8
  // _NET_WM_NAME), lowest in the stacking order first.
  std::vector<WindowId> windowsNamed(const std::string& caption);
  std::string caption(WindowId window);
  std::optional<ClientSize> clientSize(WindowId window);
  // The client area's pixels as the X server holds them.
  std::optional<RgbImage> capture(WindowId window);
  // What the window manager sends when the user clicks the close button.
  void requestClose(WindowId window);

 private:
  std::vector<WindowId> mappedWindows();

  ::_XDisplay* display_ = nullptr;
};

}  // namespace schemes::window_test
