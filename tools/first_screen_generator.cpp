// Writes the program's first screen as a JavaScript module for the page, so
// that the page can show it while the program itself is still being loaded:
// the screen as it stands when the program first waits for a key, with no
// key typed (the title, the speed keys and the "Z=" prompt), in the
// standard colours and in the light palette, as the page's canvas takes
// them (R, G, B, A bytes per pixel).
//
//   first_screen_generator OUTPUT.js
//
// The pixels are written as runs: a run is a stretch of pixels, row after
// row, whose colour is the same in both palettes. Each run is one byte, the
// index of its pair of colours, and its length as an unsigned LEB128
// number; the bytes are in base64.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/web/page_screen.h"
#include "console/web/tracing_timeline.h"

namespace {

using schemes::kScreenHeight;
using schemes::kScreenWidth;
constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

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

void appendLength(std::vector<std::uint8_t>& bytes, std::size_t length) {
  while (length >= 0x80) {
    bytes.push_back(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
    length >>= 7;
  }
  bytes.push_back(static_cast<std::uint8_t>(length));
}

std::string colourList(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs,
                       bool light) {
  std::string text = "[";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(light ? pairs[i].second : pairs[i].first);
  }
  return text + "]";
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

  schemes::TracingTimeline noTimeline(run.console(), false);
  schemes::PageScreen screen;
  const std::uint32_t* shown = screen.frame(run.console(), noTimeline);
  const std::vector<std::uint32_t> standard(shown, shown + kPixels);
  screen.useLightPalette(true);
  shown = screen.frame(run.console(), noTimeline);
  const std::vector<std::uint32_t> light(shown, shown + kPixels);

  std::vector<std::pair<std::uint32_t, std::uint32_t>> colours;
  std::vector<std::uint8_t> runs;
  std::size_t start = 0;
  while (start < kPixels) {
    const std::pair<std::uint32_t, std::uint32_t> colour{standard[start], light[start]};
    std::size_t end = start + 1;
    while (end < kPixels && standard[end] == colour.first && light[end] == colour.second) ++end;
    std::size_t index = 0;
    while (index < colours.size() && colours[index] != colour) ++index;
    if (index == colours.size()) colours.push_back(colour);
    if (index > 0xFF) {
      std::cerr << "first_screen_generator: more than 256 pairs of colours\n";
      return 1;
    }
    runs.push_back(static_cast<std::uint8_t>(index));
    appendLength(runs, end - start);
    start = end;
  }

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Written by the build (first_screen_generator): the program's first screen.\n"
      << "export const kFirstScreen = {\n"
      << "  width: " << kScreenWidth << ",\n"
      << "  height: " << kScreenHeight << ",\n"
      << "  standard: " << colourList(colours, false) << ",\n"
      << "  light: " << colourList(colours, true) << ",\n"
      << "  runs: '" << base64(runs) << "',\n"
      << "};\n";
  out.close();
  if (!out) {
    std::cerr << "first_screen_generator: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
