// What the program thread asks of the window (title, screen mode, resize
// mode), held until the main thread, which makes every call on the window,
// carries it out.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace schemes {

struct WindowRequest {
  std::optional<std::string> title;
  bool screenMode = false;
  bool keepProportions = false;
};

class WindowRequests {
 public:
  // ---- Program thread ----
  void setTitle(const std::string& title);
  void selectScreenMode();
  void keepProportions();

  // ---- Main thread ----
  // What was asked since the last call; nothing is asked twice.
  WindowRequest take();

 private:
  std::mutex mutex_;
  WindowRequest pending_;
};

}  // namespace schemes
