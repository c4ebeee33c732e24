/*
 * Gathers the program thread's requests under one mutex until take hands them over and clears them
 * in a single step; a second title set before that replaces the first.
 */
#include "console/sdl/window_requests.h"

#include <utility>

namespace schemes {

void WindowRequests::setTitle(const std::string& title) {
  std::lock_guard lock(mutex_);
  pending_.title = title;
}

void WindowRequests::selectScreenMode() {
  std::lock_guard lock(mutex_);
  pending_.screenMode = true;
}

void WindowRequests::keepProportions() {
  std::lock_guard lock(mutex_);
  pending_.keepProportions = true;
}

WindowRequest WindowRequests::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, WindowRequest{});
}

}  // namespace schemes
