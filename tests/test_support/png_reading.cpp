/*
 * Decodes a PNG file through libpng's simplified API into packed 8-bit RGB.
 */
#include "tests/test_support/png_reading.h"

namespace schemes {

Picture readPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // Width and height are filled in only after this succeeds, so a failure leaves them 0.
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
  picture.width = image.width;
  picture.height = image.height;
  return picture;
}

}  // namespace schemes
