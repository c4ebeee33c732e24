/*
 * Keeps the picture a viewer has after the frames so far and writes each new screen as a
 * difference from it. addFrame plans the change, writes the smaller of the possible blocks and
 * then takes the new screen as the one shown. Its first call also starts the GIF and fixes the
 * global palette, so finish must come after it.
 */
#include "console/headless/gif_encoder.h"

#include <cassert>
#include <optional>
#include <vector>

#include "console/light_palette.h"

namespace schemes {

GifEncoder::GifEncoder(GifSettings settings)
    : settings_(settings), shown_(std::make_unique<ScreenImage>()) {
  assert(settings_.scale >= 1 && settings_.scale <= 8 && "scale must be 1 to 8");
}

void GifEncoder::addFrame(const ScreenImage& image, const Palette& screenPalette,
                          std::int64_t hundredths) {
  assert(hundredths >= 1 && "a frame lasts at least one hundredth");
  const Palette palette = settings_.lightPalette ? lightPalette(screenPalette) : screenPalette;
  if (!started_) {
    started_ = true;
    globalPalette_ = palette;
    writer_.start(kScreenWidth * settings_.scale, kScreenHeight * settings_.scale, palette,
                  settings_.loop);
    // Everything differs from a "shown" picture in colours no palette has.
    shown_->fill(0);
    shownPalette_.fill(0xFF000000u);
  }
  if (writer_.failed()) return;
  // The first part holds the picture; the rest of a long time follows in
  // parts that change nothing.
  const std::vector<int> times = frameTimes(hundredths);
  // This must run before the shown picture is replaced below, or the comparison would find no
  // change.
  putChanges(image, palette, times.front());
  *shown_ = image;
  shownPalette_ = palette;
  for (std::size_t i = 1; i < times.size() && !writer_.failed(); ++i) {
    writer_.put(unchangedBlock(), times[i], nullptr);
  }
}

void GifEncoder::putChanges(const ScreenImage& image, const Palette& palette, int hundredths) {
  const std::optional<FrameChanges> changes =
      planChanges(*shown_, shownPalette_, image, palette, settings_.scale);
  // Reached also when a palette entry that no pixel uses has changed; the time still has to pass
  // in the animation.
  if (!changes) {
    writer_.put(unchangedBlock(), hundredths, nullptr);
    return;
  }
  // On equal sizes the opaque block is taken.
  const bool seeThroughIsSmaller =
      changes->seeThrough &&
      encodedSize(*changes->seeThrough, palette) < encodedSize(changes->opaque, palette);
  const GifBlock& block = seeThroughIsSmaller ? *changes->seeThrough : changes->opaque;
  writer_.put(block, hundredths, palette == globalPalette_ ? nullptr : &palette);
}

EncodedGif GifEncoder::finish() {
  assert(started_ && "a GIF needs at least one frame");
  return writer_.finish();
}

}  // namespace schemes
