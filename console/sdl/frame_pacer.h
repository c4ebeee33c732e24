// When the window shows a frame, and when it sleeps. While the screen
// changes, a frame about every 32 ms; after 250 ms without a change the
// window sleeps until an event or a change of the screen wakes it, and still
// looks once a second. Times are given, not read, so that a test can pace a
// window with a clock of its own.
//
// The main thread makes every call but wakeOnChange, which the program
// thread makes when it has changed the screen.
#pragma once

#include <atomic>
#include <chrono>

namespace schemes {

class FramePacer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  static constexpr auto kFrameInterval = std::chrono::milliseconds(32);
  // A wait may end a little early; that is close enough to the frame time.
  static constexpr auto kFrameSlack = std::chrono::milliseconds(2);
  static constexpr auto kIdleAfter = std::chrono::milliseconds(250);
  static constexpr auto kIdleWait = std::chrono::milliseconds(1000);

  FramePacer() = default;
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // The window starts showing frames: the first is due at `now`.
  void start(TimePoint now);

  // How long to wait for an event before looking again (never below 0).
  std::chrono::milliseconds startWait(TimePoint now);
  // After the wait, `woken` when an event ended it: whether a frame is due.
  // An event that wakes a sleeping window brings back a frame every 32 ms,
  // starting now.
  bool frameDue(TimePoint now, bool woken);
  // The frame shown at `now` changed the screen.
  void screenChanged(TimePoint now);
  // A frame was shown at `now`: the next is due a frame later, and one that
  // fell behind does not catch up.
  void framePresented(TimePoint now);
  // Whether the window goes to sleep now: nothing changed for a while and
  // no resize waits for its correction. The caller then looks at the screen
  // once more and calls screenChanged if it changed: the program thread
  // wakes a sleeping window only once it sleeps, so a change made just
  // before is caught by that look.
  bool fallAsleep(TimePoint now, bool resizeWaits);
  bool sleeping() const { return sleeping_.load(); }

  // Program thread: the screen changed. Returns true when the window slept
  // and must be woken; it sleeps no more.
  bool wakeOnChange() { return sleeping_.exchange(false); }

 private:
  std::atomic<bool> sleeping_{false};
  bool sleptThroughWait_ = false;  // the window slept when its wait began
  TimePoint nextFrame_;
  TimePoint lastChange_;
};

}  // namespace schemes
