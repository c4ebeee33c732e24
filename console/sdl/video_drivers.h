// Which of SDL's video drivers may open the program's window. Some drivers
// open a window that nobody can see (offscreen, dummy): SDL falls back to
// them when there is no display, and the program would then wait for keys
// forever. They are used only when the user names one in SDL_VIDEODRIVER.
#pragma once

#include <string>
#include <vector>

namespace schemes {

// Whether the driver shows its windows to a person.
bool driverShowsWindows(const std::string& driver);

// The drivers to try, in SDL's order, as a comma-separated list for
// SDL_HINT_VIDEODRIVER: those that show windows, and Wayland only when
// WAYLAND_DISPLAY names a compositor (trying it otherwise makes the Wayland
// library print an error of its own). Empty when none is left.
std::string driversToTry(const std::vector<std::string>& available, bool waylandDisplaySet);

// The one line that says no display could be opened, and what to do; the
// arguments are $DISPLAY and $WAYLAND_DISPLAY, null when not set.
std::string noDisplayMessage(const char* display, const char* waylandDisplay);

}  // namespace schemes
