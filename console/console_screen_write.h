// Holds the screen lock while the program thread changes the screen image
// or the palette, and marks the frame as changed when done.
#pragma once

#include <mutex>

#include "console/console.h"

namespace schemes {

class Console::ScreenWrite {
 public:
  explicit ScreenWrite(Console& console) : console_(console), lock_(console.screenMutex_) {}
  ~ScreenWrite() {
    console_.screenVersion_.fetch_add(1);
    lock_.unlock();  // the host may wake the display thread, which takes the lock
    console_.host_.screenChanged();
  }
  ScreenWrite(const ScreenWrite&) = delete;
  ScreenWrite& operator=(const ScreenWrite&) = delete;

 private:
  Console& console_;
  std::unique_lock<std::mutex> lock_;
};

}  // namespace schemes
