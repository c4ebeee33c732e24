// Reads an animated GIF with giflib and composes its frames one after the
// other as a viewer shows them, for tests of what a GIF shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "console/screen.h"

namespace schemes {

// One image of the GIF, and the whole picture once it is drawn.
struct ComposedGifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int hundredths = 0;
  int transparent = -1;  // the transparent colour index, -1 for none
  int disposal = 0;
  bool localColourTable = false;
  // width x height of the GIF, 0xRRGGBB; a pixel no frame has drawn yet is
  // kNotDrawn.
  const std::vector<std::uint32_t>& picture;
};

inline constexpr std::uint32_t kNotDrawn = 0xFF000000u;

struct GifSummary {
  std::string error;  // empty when the GIF could be read and composed
  int width = 0;
  int height = 0;
  bool loopsForEver = false;  // the Netscape extension with loop count 0
  int frames = 0;
};

// Calls `eachFrame` for every frame in order. Frames that restore what was
// under them (disposal 2 or 3) are reported as an error: viewers differ there.
GifSummary composeGif(std::span<const std::uint8_t> bytes,
                      const std::function<void(const ComposedGifFrame&)>& eachFrame);
GifSummary composeGifFile(const std::filesystem::path& path,
                          const std::function<void(const ComposedGifFrame&)>& eachFrame);

// Whether a composed picture is the screen seen through its palette, each
// pixel scale x scale.
bool showsScreen(const std::vector<std::uint32_t>& picture, const ScreenImage& image,
                 const Palette& palette, int scale = 1);

}  // namespace schemes
