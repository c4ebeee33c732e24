/*
 * Keeps the time of the next frame and of the last change, from which the main thread's loop gets
 * its waits, its frames and its sleep.
 */
#include "console/sdl/frame_pacer.h"

#include <algorithm>

namespace schemes {

void FramePacer::start(TimePoint now) {
  nextFrame_ = now;
  lastChange_ = now;
}

std::chrono::milliseconds FramePacer::startWait(TimePoint now) {
  sleptThroughWait_ = sleeping_.load();
  if (sleptThroughWait_) return kIdleWait;
  // Rounded up: with 0.4 ms left the wait is 1 ms, not a 0 that would spin.
  return std::max(std::chrono::milliseconds(0),
                  std::chrono::ceil<std::chrono::milliseconds>(nextFrame_ - now));
}

bool FramePacer::frameDue(TimePoint now, bool woken) {
  if (woken && sleptThroughWait_) {
    sleeping_.store(false);
    nextFrame_ = now;
    lastChange_ = now;
  }
  return now + kFrameSlack >= nextFrame_;
}

void FramePacer::screenChanged(TimePoint now) {
  lastChange_ = now;
  sleeping_.store(false);
}

void FramePacer::framePresented(TimePoint now) {
  nextFrame_ += kFrameInterval;
  // Due at 100 but shown at 140, 132 has passed, so the next is 172.
  if (nextFrame_ <= now) nextFrame_ = now + kFrameInterval;
}

bool FramePacer::fallAsleep(TimePoint now, bool resizeWaits) {
  if (sleeping_.load() || resizeWaits || now - lastChange_ < kIdleAfter) return false;
  sleeping_.store(true);
  return true;
}

}  // namespace schemes
