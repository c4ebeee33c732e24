/*
 * Turns palette indices into opaque 32-bit pixels. convertFrame first builds a table of the 16
 * colours, then passes the whole image to the byte-shuffle loop when the processor has SSSE3, or
 * else to the plain loop. The shuffle loop hands its leftover pixels to the plain one, so both
 * must give the same result for the same input.
 */
#include "console/frame.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SCHEMES_FRAME_SSSE3 1
#endif

namespace schemes {

namespace {

// Index by index through the palette.
void convertPixels(const std::uint8_t* in, std::size_t count, const std::uint32_t* opaque,
                   std::uint32_t* out) {
  // The mask keeps the look-up within the 16 entries even when a pixel byte has higher bits set.
  for (std::size_t i = 0; i < count; ++i) out[i] = opaque[in[i] & 15];
}

#ifdef SCHEMES_FRAME_SSSE3
// Sixteen pixels at a time: with 16 palette entries, each byte of an output
// pixel is a table look-up that one byte shuffle does for 16 indices at once.
// The four byte planes (blue, green, red, alpha) are then interleaved into
// little-endian 0xAARRGGBB words.
__attribute__((target("ssse3"))) void convertPixelsSsse3(const std::uint8_t* in, std::size_t count,
                                                         const std::uint32_t* opaque,
                                                         std::uint32_t* out) {
  // Alpha needs no table, since every entry the caller passes has 0xFF there.
  alignas(16) std::uint8_t planes[3][16];
  for (std::size_t i = 0; i < 16; ++i) {
    planes[0][i] = static_cast<std::uint8_t>(opaque[i]);
    planes[1][i] = static_cast<std::uint8_t>(opaque[i] >> 8);
    planes[2][i] = static_cast<std::uint8_t>(opaque[i] >> 16);
  }
  const __m128i blueTable = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[0]));
  const __m128i greenTable = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[1]));
  const __m128i redTable = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[2]));
  const __m128i alpha = _mm_set1_epi8(static_cast<char>(0xFF));
  // Without this mask a byte with bit 7 set would come out of the shuffle as zero instead of a
  // table entry.
  const __m128i lowNibble = _mm_set1_epi8(15);
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i index =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), lowNibble);
    const __m128i blue = _mm_shuffle_epi8(blueTable, index);
    const __m128i green = _mm_shuffle_epi8(greenTable, index);
    const __m128i red = _mm_shuffle_epi8(redTable, index);
    // For a pixel of colour 0xFFAA5500 this pairs 00 with 55, the red step pairs AA with FF, and
    // the 16-bit unpacking joins them in memory as 00 55 AA FF.
    const __m128i blueGreenLow = _mm_unpacklo_epi8(blue, green);
    const __m128i blueGreenHigh = _mm_unpackhi_epi8(blue, green);
    const __m128i redAlphaLow = _mm_unpacklo_epi8(red, alpha);
    const __m128i redAlphaHigh = _mm_unpackhi_epi8(red, alpha);
    auto* target = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(target, _mm_unpacklo_epi16(blueGreenLow, redAlphaLow));
    _mm_storeu_si128(target + 1, _mm_unpackhi_epi16(blueGreenLow, redAlphaLow));
    _mm_storeu_si128(target + 2, _mm_unpacklo_epi16(blueGreenHigh, redAlphaHigh));
    _mm_storeu_si128(target + 3, _mm_unpackhi_epi16(blueGreenHigh, redAlphaHigh));
  }
  // A count that is no multiple of 16 leaves up to 15 pixels for this call.
  convertPixels(in + i, count - i, opaque, out + i);
}
#endif

}  // namespace

void convertFrame(const ScreenImage& image, const Palette& palette, std::uint32_t* out) {
  std::uint32_t opaque[16];
  for (std::size_t i = 0; i < 16; ++i) opaque[i] = 0xFF000000u | palette[i];
#ifdef SCHEMES_FRAME_SSSE3
  // Being static, the answer is found on the first call and reused for later frames.
  static const bool hasSsse3 = __builtin_cpu_supports("ssse3");
  if (hasSsse3) {
    convertPixelsSsse3(image.data(), image.size(), opaque, out);
    return;
  }
#endif
  convertPixels(image.data(), image.size(), opaque, out);
}

}  // namespace schemes
