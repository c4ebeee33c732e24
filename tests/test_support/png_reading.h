// Reads a PNG picture back as RGB bytes.
#pragma once

#include <png.h>

#include <filesystem>
#include <vector>

namespace schemes {

struct Picture {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<png_byte> rgb;  // empty when the file could not be read
};

Picture readPng(const std::filesystem::path& path);

}  // namespace schemes
