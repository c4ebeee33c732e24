// What the window tests need from the X server: finding the program's
// windows, their size and pixels, typing into them, and closing a window as
// a user does (WM_DELETE_WINDOW, not by destroying it).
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
  // Presses and releases each key (an X key name such as "2", "plus",
  // "Return", "Pause") in the window, one after the other; false if a name
  // is not a key of the keyboard.
  bool pressKeys(WindowId window, const std::vector<std::string>& keyNames);
  // What the window manager sends when the user clicks the close button;
  // returns once the server has passed it on.
  void requestClose(WindowId window);
  // The X server's process, when it runs on this machine and says so.
  std::optional<pid_t> serverProcess();

 private:
  std::vector<WindowId> mappedWindows();

  ::_XDisplay* display_ = nullptr;
  unsigned long nextKeyTime_ = 1;  // the time stamp of the next key typed
};

}  // namespace schemes::window_test
