// Records a headless run as an animated GIF: every screen the run showed,
// for as long as it stood in the run's virtual time.
#pragma once

#include <cstdint>
#include <memory>

#include "console/console.h"
#include "console/headless/gif_encoder.h"
#include "console/headless/headless_host.h"

namespace schemes {

struct GifTiming {
  int speed = 1;                 // the program's delays pass this many times faster, 1..64
  int typingMilliseconds = 150;  // each key typed into a number entry
  int holdMilliseconds = 5000;   // the last screen, before the animation starts again
};

// GIF frames last whole hundredths of a second, and none less than this
// (viewers show shorter ones slower than asked).
inline constexpr int kShortestGifFrame = 2;

// Each frame lasts from the time its screen appeared to the time the next
// one did, both rounded to the nearest hundredth. A screen that would last
// less than kShortestGifFrame is dropped and its time goes to the screen
// that follows it; so the frames add up to the whole time, rounded once.
class GifRecorder : public HeadlessObserver {
 public:
  // The console must be the one the run draws on; both it and the encoder
  // must outlive the recorder.
  GifRecorder(const Console& console, GifEncoder& encoder, GifTiming timing);

  void screenChanged() override { changed_ = true; }
  void programSleeps(int milliseconds) override;
  void entryKeyTyped() override;

  // The run has ended: the screen as it stands is the last frame, shown
  // until the run's end and then for the hold time.
  void finish();

 private:
  void timePasses(std::int64_t ticks);
  std::int64_t hundredthsAt(std::int64_t ticks) const;

  const Console& console_;
  GifEncoder& encoder_;
  GifTiming timing_;
  // Time in ticks of 1/speed milliseconds, so that a millisecond of the
  // program's delays is one tick.
  std::int64_t ticks_ = 0;
  bool changed_ = true;
  // The screen shown now, not yet written, and when its frame begins.
  bool started_ = false;
  std::unique_ptr<ScreenImage> pending_;
  Palette pendingPalette_{};
  std::int64_t pendingStart_ = 0;
};

}  // namespace schemes
