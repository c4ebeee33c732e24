#include "console/headless/png_writer.h"

#include <png.h>

#include <new>
#include <vector>

#include "console/headless/file_replace.h"

namespace schemes {

namespace {

// libpng hands the encoded bytes over in pieces; they are kept in memory
// and written to the file in one go, so that a failed write leaves nothing.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  if (!stored) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

// How the rows are encoded: RGB for the pictures users save, a 4-bit
// palette for the smallest file.
struct PngFormat {
  int bitDepth;
  int colourType;
  int filter;
  int compressionLevel;
  const png_color* palette;  // 16 colours, for a palette picture
};

// libpng reports errors by longjmp; this part holds no objects with
// destructors so that the jump skips nothing.
bool encodeRows(std::vector<std::uint8_t>& bytes, png_bytep* rows, png_uint_32 width,
                png_uint_32 height, const PngFormat& format, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "PNG encoding failed";
    return false;
  }
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  png_set_IHDR(png, info, width, height, format.bitDepth, format.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (format.palette) png_set_PLTE(png, info, format.palette, 16);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, format.filter);
  png_set_compression_level(png, format.compressionLevel);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

WriteResult writeScreenPngSmallest(const std::string& path, const ScreenImage& image,
                                   const Palette& palette) {
  png_color colours[16];
  for (std::size_t i = 0; i < 16; ++i) {
    colours[i] = {static_cast<png_byte>(palette[i] >> 16), static_cast<png_byte>(palette[i] >> 8),
                  static_cast<png_byte>(palette[i])};
  }
  // Two pixels a byte, the first in the high four bits.
  constexpr auto kRowBytes = static_cast<std::size_t>(kScreenWidth / 2);
  std::vector<png_byte> pixels(kRowBytes * kScreenHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = static_cast<png_byte>(((image[2 * i] & 15) << 4) | (image[2 * i + 1] & 15));
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(kScreenHeight));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = &pixels[y * kRowBytes];

  std::vector<std::uint8_t> bytes;
  std::string error;
  const PngFormat indexed{4, PNG_COLOR_TYPE_PALETTE, PNG_FILTER_NONE, 9, colours};
  if (!encodeRows(bytes, rows.data(), kScreenWidth, kScreenHeight, indexed, error)) {
    return {false, path + ": " + error};
  }
  return writeFileReplacing(path, bytes);
}

WriteResult writeScreenPng(const std::string& path, const ScreenImage& image,
                           const Palette& palette, int scale) {
  if (scale < 1 || scale > 8) return {false, "scale must be 1 to 8"};
  const auto width = static_cast<std::size_t>(kScreenWidth * scale);
  const auto height = static_cast<std::size_t>(kScreenHeight * scale);
  std::vector<png_byte> pixels(width * height * 3);
  for (std::size_t y = 0; y < height; ++y) {
    png_byte* out = &pixels[y * width * 3];
    const std::uint8_t* in = image.data() + (y / static_cast<std::size_t>(scale)) * kScreenWidth;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t rgb = palette[in[x / static_cast<std::size_t>(scale)] & 15];
      *out++ = static_cast<png_byte>(rgb >> 16);
      *out++ = static_cast<png_byte>(rgb >> 8);
      *out++ = static_cast<png_byte>(rgb);
    }
  }
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < height; ++y) rows[y] = &pixels[y * width * 3];

  std::vector<std::uint8_t> bytes;
  std::string error;
  // The screen is flat colour in long runs: one cheap row filter and fast
  // compression make the file a little larger and the write twice as fast
  // as trying every filter on every row.
  const PngFormat rgb{8, PNG_COLOR_TYPE_RGB, PNG_FILTER_UP, 1, nullptr};
  if (!encodeRows(bytes, rows.data(), static_cast<png_uint_32>(width),
                  static_cast<png_uint_32>(height), rgb, error)) {
    return {false, path + ": " + error};
  }
  return writeFileReplacing(path, bytes);
}

}  // namespace schemes
