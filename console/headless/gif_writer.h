// The animated GIF as giflib writes it, into memory: the screen and its
// global colour table, the loop, and each frame in place with its time and
// any local colour table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/headless/gif_frame_plan.h"
#include "console/screen.h"

struct GifFileType;

namespace schemes {

struct EncodedGif {
  std::vector<std::uint8_t> bytes;  // the whole file; empty when encoding failed
  std::string error;                // why it failed
};

// A GIF's picture is at most this many pixels wide and high.
inline constexpr int kLargestGifSide = 65535;

class GifWriter {
 public:
  GifWriter() = default;
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Starts the file: a picture of width x height whose global colour table
  // is the palette; with `loop` it plays for ever, otherwise once. A size
  // that a GIF cannot hold (each side 1 to kLargestGifSide) fails.
  void start(int width, int height, const Palette& palette, bool loop);
  // A frame composed over the picture so far, which stays in place after
  // it, shown for `hundredths` (1 to kLongestGifFrame); `localPalette`, when
  // given, is its colour table instead of the global one. Writes nothing
  // once something failed, the start included.
  void put(const GifBlock& block, int hundredths, const Palette* localPalette);
  // Once something failed, nothing more is written.
  bool failed() const { return !error_.empty(); }
  // Ends the file and returns it, or why it could not be written.
  [[nodiscard]] EncodedGif finish();

 private:
  void fail(const char* what);

  std::vector<std::uint8_t> bytes_;
  GifFileType* gif_ = nullptr;
  std::string error_;
};

// The size of the image data giflib makes of a block's pixels with that
// colour table (plus a fixed header): for choosing between two ways of
// writing a frame.
std::size_t encodedSize(const GifBlock& block, const Palette& palette);

}  // namespace schemes
