#include "console/frame.h"

namespace schemes {

void convertFrame(const ScreenImage& image, const Palette& palette, std::uint32_t* out) {
  std::uint32_t opaque[16];
  for (std::size_t i = 0; i < 16; ++i) opaque[i] = 0xFF000000u | palette[i];
  const std::uint8_t* in = image.data();
  for (std::size_t i = 0; i < image.size(); ++i) out[i] = opaque[in[i] & 15];
}

}  // namespace schemes
