// Writes the program's first screen as a JavaScript module for the page, so
// that the page can show it while the program itself is still being loaded:
// the screen as it stands when the program first waits for a key, with no
// key typed (the title, the speed keys and the "Z=" prompt), as PNG
// pictures in base64, one in the standard colours and one in the light
// palette. The browser decodes a picture off the page's thread.
//
//   first_screen_generator OUTPUT.js
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/headless/png_writer.h"
#include "console/light_palette.h"

namespace {

std::string base64(const std::vector<std::uint8_t>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (left > 2) group |= bytes[i + 2];
    text += kDigits[(group >> 18) & 63];
    text += kDigits[(group >> 12) & 63];
    text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    text += left > 2 ? kDigits[group & 63] : '=';
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: first_screen_generator OUTPUT.js\n";
    return 2;
  }
  // The program runs until it waits for the first key, which never comes.
  schemes::HeadlessRun run("");
  run.run();
  schemes::ScreenImage image{};
  schemes::Palette palette{};
  std::uint64_t version = 0;
  run.console().copyFrameIfChanged(version, image, palette);

  std::vector<std::uint8_t> standard;
  std::vector<std::uint8_t> light;
  for (const auto& [bytes, colours] :
       {std::pair{&standard, palette}, std::pair{&light, schemes::lightPalette(palette)}}) {
    const schemes::WriteResult encoded = schemes::encodeScreenPngSmallest(image, colours, *bytes);
    if (!encoded.ok) {
      std::cerr << "first_screen_generator: " << encoded.error << "\n";
      return 1;
    }
  }

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Written by the build (first_screen_generator): the program's first screen.\n"
      << "export const kFirstScreen = {\n"
      << "  standard: '" << base64(standard) << "',\n"
      << "  light: '" << base64(light) << "',\n"
      << "};\n";
  out.close();
  if (!out) {
    std::cerr << "first_screen_generator: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
