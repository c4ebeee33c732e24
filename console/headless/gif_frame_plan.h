// What each frame of the animated GIF puts on the picture, worked out from
// the screens alone: the rectangle in which a colour seen on screen changed,
// its pixels scaled, which of them may be left transparent, and how a long
// time is shared out over frames. No GIF is written here (gif_writer.h).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/screen.h"

namespace schemes {

// The longest time one GIF frame can hold, in hundredths of a second.
inline constexpr int kLongestGifFrame = 65535;

// The parts of `hundredths` (at least 1) that frames can hold, in order:
// each at most kLongestGifFrame, and none of them a single hundredth unless
// the whole time is (viewers slow such a frame down).
std::vector<int> frameTimes(std::int64_t hundredths);

// A rectangle of the GIF's picture (scaled pixels) with the colour index of
// each pixel, row by row.
struct GifBlock {
  static constexpr int kOpaque = -1;

  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  int transparentIndex = kOpaque;  // the index viewers leave see-through
};

// A frame that changes nothing: one transparent pixel.
GifBlock unchangedBlock();

// Two ways to put the changes from what is shown to the new screen: every
// pixel of the changed rectangle opaque, or the unchanged ones set to an
// index no changed pixel uses and made transparent (when there are such
// pixels and such an index); the smaller one is written.
struct FrameChanges {
  GifBlock opaque;
  std::optional<GifBlock> seeThrough;
};

// nullopt when no colour seen on screen changed. Each screen pixel becomes
// scale x scale pixels.
std::optional<FrameChanges> planChanges(const ScreenImage& shown, const Palette& shownPalette,
                                        const ScreenImage& image, const Palette& palette,
                                        int scale);

}  // namespace schemes
