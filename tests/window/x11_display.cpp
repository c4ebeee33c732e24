#include "x11_display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <thread>

namespace schemes::window_test {

namespace {

// Ignores the errors of a window that went away while we looked at it.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

X11Display::X11Display() {
  // A server started without -noreset resets when its last client leaves,
  // as after each test here, and refuses connections meanwhile: try for a
  // while. The tests hold this connection while the program starts, so the
  // program never meets a reset.
  for (int attempt = 0; attempt < 100 && !display_; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    display_ = XOpenDisplay(nullptr);
  }
  if (display_) XSetErrorHandler(ignoreErrors);
}

X11Display::~X11Display() {
  if (display_) XCloseDisplay(display_);
}

std::vector<WindowId> X11Display::mappedWindows() {
  std::vector<WindowId> found;
  std::function<void(Window)> walk = [&](Window parent) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, parent, &root, &up, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, children[i], &attributes) &&
          attributes.map_state == IsViewable) {
        found.push_back(children[i]);
        walk(children[i]);
      }
    }
    if (children) XFree(children);
  };
  walk(DefaultRootWindow(display_));
  return found;
}

std::optional<WindowId> X11Display::windowOfProcess(pid_t pid) {
  const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
  if (pidAtom == None) return std::nullopt;
  for (const WindowId window : mappedWindows()) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data) {
      const bool match = format == 32 && items == 1 &&
                         static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
      XFree(data);
      if (match) return window;
    }
  }
  return std::nullopt;
}

std::string X11Display::caption(WindowId window) {
  const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display_, window, netName, 0, 1024, False, utf8, &type, &format, &items,
                         &after, &data) == Success &&
      data) {
    name.assign(reinterpret_cast<char*>(data), items);
    XFree(data);
    if (!name.empty()) return name;
  }
  char* plain = nullptr;
  if (XFetchName(display_, window, &plain) && plain) {
    name = plain;
    XFree(plain);
  }
  return name;
}

std::vector<WindowId> X11Display::windowsNamed(const std::string& wanted) {
  std::vector<WindowId> found;
  for (const WindowId window : mappedWindows()) {
    if (caption(window) == wanted) found.push_back(window);
  }
  return found;
}

std::optional<ClientSize> X11Display::clientSize(WindowId window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return std::nullopt;
  return ClientSize{attributes.width, attributes.height};
}

std::optional<RgbImage> X11Display::capture(WindowId window) {
  const std::optional<ClientSize> size = clientSize(window);
  if (!size) return std::nullopt;
  XImage* shot = XGetImage(display_, window, 0, 0, static_cast<unsigned>(size->width),
                           static_cast<unsigned>(size->height), AllPlanes, ZPixmap);
  if (!shot) return std::nullopt;
  // Each channel's mask gives its place in the pixel value.
  auto channel = [](unsigned long pixel, unsigned long mask) -> std::uint32_t {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255u / top);
  };
  RgbImage image{size->width, size->height, {}};
  image.pixels.reserve(static_cast<std::size_t>(size->width) * static_cast<std::size_t>(size->height));
  for (int y = 0; y < size->height; ++y) {
    for (int x = 0; x < size->width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      image.pixels.push_back((channel(pixel, shot->red_mask) << 16) |
                             (channel(pixel, shot->green_mask) << 8) |
                             channel(pixel, shot->blue_mask));
    }
  }
  XDestroyImage(shot);
  return image;
}

// The keys go to the window itself as sent events, not through the server's
// keyboard (as xdotool does when the window has the focus): a key held there
// stays down when its window goes between the press and the release (a run
// that ends at the press hides its window, and the release then no longer
// reaches the keyboard), repeats into the next window that gets the focus,
// and swallows the next press of the same key. Sent events leave the
// server's keyboard as it was and need no focus; the program reads them as
// it reads a keyboard's.
bool X11Display::pressKeys(WindowId window, const std::vector<std::string>& keyNames) {
  for (std::size_t i = 0; i < keyNames.size(); ++i) {
    const KeySym symbol = XStringToKeysym(keyNames[i].c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
    if (code == 0) return false;
    // A character on the key's second level is typed with Shift ('+' on
    // the key of '=').
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != symbol;
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // as a typist
    XKeyEvent key{};
    key.display = display_;
    key.window = window;
    key.root = DefaultRootWindow(display_);
    key.subwindow = None;
    key.x = key.y = key.x_root = key.y_root = 1;
    key.state = shifted ? ShiftMask : 0;
    key.keycode = code;
    key.same_screen = True;
    // Times that grow from key to key: a release followed at once by a
    // press of the same key at the same time reads as an auto-repeat.
    key.time = nextKeyTime_;
    nextKeyTime_ += 10;
    key.type = KeyPress;
    XSendEvent(display_, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    key.type = KeyRelease;
    key.time += 5;
    XSendEvent(display_, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
    XSync(display_, False);
  }
  return true;
}

void X11Display::requestClose(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

std::optional<pid_t> X11Display::serverProcess() {
  ucred peer{};
  socklen_t length = sizeof peer;
  if (getsockopt(ConnectionNumber(display_), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
      peer.pid <= 0) {
    return std::nullopt;
  }
  return peer.pid;
}

}  // namespace schemes::window_test
