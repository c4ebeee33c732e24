/*
 * Turns screen changes and passing time into GIF frames. A screen waits as pending until a
 * different one replaces it, because its duration is known only then; finish adds the last one.
 * Time is summed in ticks, of which 10 times the speed make a hundredth of a second in the GIF.
 */
#include "console/headless/gif_recorder.h"

#include <algorithm>
#include <cassert>

namespace schemes {

GifRecorder::GifRecorder(const Console& console, GifEncoder& encoder, GifTiming timing)
    : console_(console),
      encoder_(encoder),
      timing_(timing),
      pending_(std::make_unique<ScreenImage>()) {
  assert(timing_.speed >= 1 && timing_.typingMilliseconds >= 0 && timing_.holdMilliseconds >= 0);
}

std::int64_t GifRecorder::hundredthsAt(std::int64_t ticks) const {
  const std::int64_t ticksPerHundredth = 10 * std::int64_t{timing_.speed};
  // Rounds to the nearest: at speed 2, 50 ticks give (50 + 10) / 20 = 3. Rounding the running
  // total keeps errors from adding up over many short sleeps.
  return (ticks + ticksPerHundredth / 2) / ticksPerHundredth;
}

void GifRecorder::programSleeps(int milliseconds) {
  timePasses(milliseconds);
}

void GifRecorder::entryKeyTyped() {
  // Multiplying by the speed cancels the later division, so typing takes the same GIF time at any
  // speed.
  timePasses(std::int64_t{timing_.typingMilliseconds} * timing_.speed);
}

// The screen as it stands now is shown while the time passes.
void GifRecorder::timePasses(std::int64_t ticks) {
  if (changed_) {
    changed_ = false;
    const ScreenImage& image = console_.screenImage();
    const Palette& palette = console_.palette();
    if (!started_ || image != *pending_ || palette != pendingPalette_) {
      const std::int64_t now = hundredthsAt(ticks_);
      if (!started_) {
        started_ = true;
        pendingStart_ = now;
      } else if (now - pendingStart_ >= kShortestGifFrame) {
        // A pending screen shown too briefly gets no frame: the new one overwrites it and inherits
        // its start, so no time is lost.
        encoder_.addFrame(*pending_, pendingPalette_, now - pendingStart_);
        pendingStart_ = now;
      }
      *pending_ = image;
      pendingPalette_ = palette;
    }
  }
  ticks_ += ticks;
}

void GifRecorder::finish() {
  timePasses(std::int64_t{timing_.holdMilliseconds} * timing_.speed);
  const std::int64_t shown = hundredthsAt(ticks_) - pendingStart_;
  encoder_.addFrame(*pending_, pendingPalette_, std::max<std::int64_t>(shown, kShortestGifFrame));
}

}  // namespace schemes
