/*
 * Filters SDL's driver names down to those that show a window, and words the error for the case
 * that no display opens. Nothing here calls SDL or keeps state: driversToTry puts each name it is
 * given to driverShowsWindows and joins those that pass, in the order they came.
 */
#include "console/sdl/video_drivers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace schemes {

bool driverShowsWindows(const std::string& driver) {
  // "evdev" is SDL's dummy driver with keyboard input from the console.
  constexpr std::array<std::string_view, 3> kInvisible{"offscreen", "dummy", "evdev"};
  return std::find(kInvisible.begin(), kInvisible.end(), driver) == kInvisible.end();
}

std::string driversToTry(const std::vector<std::string>& available, bool waylandDisplaySet) {
  std::string list;
  for (const std::string& driver : available) {
    if (!driverShowsWindows(driver)) continue;
    if (driver == "wayland" && !waylandDisplaySet) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

std::string noDisplayMessage(const char* display, const char* waylandDisplay) {
  auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  std::string why;
  if (set(display)) why = "DISPLAY=" + std::string(display);
  if (set(waylandDisplay))
    why += (why.empty() ? "" : " or ") + ("WAYLAND_DISPLAY=" + std::string(waylandDisplay));
  // An empty variable counts as not set. DISPLAY=":0" alone gives "cannot connect to DISPLAY=:0";
  // with WAYLAND_DISPLAY="wayland-0" as well, " or WAYLAND_DISPLAY=wayland-0" follows.
  why = why.empty() ? "DISPLAY is not set" : "cannot connect to " + why;
  return "no display could be opened (" + why +
         "): start Schemes in a desktop session, or draw the scheme as a PNG picture with "
         "schemes-render";
}

}  // namespace schemes
