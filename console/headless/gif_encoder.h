// Screens as the frames of an animated GIF, encoded in memory: what each
// frame puts is planned from the screens (gif_frame_plan.h) and written
// with giflib (gif_writer.h).
#pragma once

#include <cstdint>
#include <memory>

#include "console/headless/gif_frame_plan.h"
#include "console/headless/gif_writer.h"
#include "console/screen.h"

namespace schemes {

struct GifSettings {
  int scale = 1;              // each screen pixel becomes scale x scale pixels, 1..8
  bool loop = true;           // play for ever; otherwise once
  bool lightPalette = false;  // each colour in its light counterpart (for a white page)
};

class GifEncoder {
 public:
  explicit GifEncoder(GifSettings settings);
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  // Adds the screen, seen through its palette (or that palette's light
  // counterpart, as the settings ask), shown for `hundredths` (at
  // least 1) of a second; a time longer than one frame can hold goes on in
  // frames that change nothing.
  //
  // The first frame is the whole screen, and its palette becomes the global
  // colour table. A later frame holds only the rectangle in which a colour
  // seen on screen changed, makes the unchanged pixels in it transparent
  // when that encodes smaller, and carries its palette as a local colour
  // table when that is not the global one. Every frame stays in place, so
  // a viewer composes each one over the picture before it.
  void addFrame(const ScreenImage& image, const Palette& palette, std::int64_t hundredths);

  // Ends the animation and returns the file's bytes (at least one frame
  // must have been added).
  [[nodiscard]] EncodedGif finish();

 private:
  // Puts the changes from what is shown to the screen, shown for
  // `hundredths`.
  void putChanges(const ScreenImage& image, const Palette& palette, int hundredths);

  GifSettings settings_;
  GifWriter writer_;
  bool started_ = false;
  Palette globalPalette_{};
  // What a viewer shows after the frames so far.
  std::unique_ptr<ScreenImage> shown_;
  Palette shownPalette_{};
};

}  // namespace schemes
