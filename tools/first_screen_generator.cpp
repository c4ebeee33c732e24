// Writes the program's first screen as a JavaScript module for the page, so
// that the page can show it while the program itself is still being loaded:
// the screen as it stands when the program first waits for a key, with no
// key typed (the title, the speed keys and the "Z=" prompt), in the
// standard colours and in the light palette, as the page's canvas takes
// them.
//
//   first_screen_generator OUTPUT.js
//
// The pixels are written as runs: a run is a stretch of pixels, row after
// row, whose colour is the same in both palettes. Each run is one byte, the
// index of its pair of colours (the pair with the most pixels first), and
// its length as an unsigned LEB128 number; the bytes are in base64. The
// colours are written as CSS colours, #rrggbb.
#include <algorithm>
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

// A pixel as the canvas takes it (R, G, B, A bytes read as a little-endian
// number) as a CSS colour, #rrggbb.
std::string cssColour(std::uint32_t pixel) {
  static const char kHex[] = "0123456789abcdef";
  std::string text = "'#";
  for (int shift : {0, 8, 16}) {
    const std::uint32_t value = (pixel >> shift) & 0xFF;
    text += kHex[value >> 4];
    text += kHex[value & 0xF];
  }
  return text + "'";
}

std::string colourList(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs,
                       bool light) {
  std::string text = "[";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (i > 0) text += ", ";
    text += cssColour(light ? pairs[i].second : pairs[i].first);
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

  // The stretches of one pair of colours, and how many pixels each pair has.
  struct Stretch {
    std::size_t colour;
    std::size_t length;
  };
  std::vector<std::pair<std::uint32_t, std::uint32_t>> colours;
  std::vector<std::size_t> pixelsOf;
  std::vector<Stretch> stretches;
  std::size_t start = 0;
  while (start < kPixels) {
    const std::pair<std::uint32_t, std::uint32_t> colour{standard[start], light[start]};
    std::size_t end = start + 1;
    while (end < kPixels && standard[end] == colour.first && light[end] == colour.second) ++end;
    std::size_t index = 0;
    while (index < colours.size() && colours[index] != colour) ++index;
    if (index == colours.size()) {
      colours.push_back(colour);
      pixelsOf.push_back(0);
    }
    pixelsOf[index] += end - start;
    stretches.push_back({index, end - start});
    start = end;
  }
  if (colours.size() > 0x100) {
    std::cerr << "first_screen_generator: more than 256 pairs of colours\n";
    return 1;
  }
  // The page fills the screen with the first colour, then draws the runs
  // of the others: the colour with the most pixels comes first.
  std::vector<std::size_t> order(colours.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return pixelsOf[a] > pixelsOf[b]; });
  std::vector<std::size_t> rank(colours.size());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sorted;
  for (std::size_t i = 0; i < order.size(); ++i) {
    rank[order[i]] = i;
    sorted.push_back(colours[order[i]]);
  }
  std::vector<std::uint8_t> runs;
  for (const Stretch& stretch : stretches) {
    runs.push_back(static_cast<std::uint8_t>(rank[stretch.colour]));
    appendLength(runs, stretch.length);
  }
  colours = sorted;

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
