/*
 * Compares two screens by the colours seen and prepares the blocks that show the difference.
 * planChanges finds the changed rectangle, fills an opaque and a see-through version of it in one
 * pass, and scales them up last, so that all comparing is done on unscaled pixels. Separately,
 * frameTimes splits a long duration into parts, and unchangedBlock supplies a block for parts that
 * alter nothing.
 */
#include "console/headless/gif_frame_plan.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace schemes {

namespace {

// Going through the palette makes two indices of the same colour count as equal, and reveals a
// pixel whose index stayed while its palette entry changed.
std::uint32_t colourAt(const ScreenImage& image, const Palette& palette, std::size_t offset) {
  return palette[image[offset] & 15u];
}

struct Rectangle {
  int left = 0;
  int top = 0;
  int right = -1;  // inclusive; right < left when empty
  int bottom = -1;
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The smallest rectangle that holds every pixel whose colour, as seen
// through the palettes, differs.
Rectangle changedRectangle(const ScreenImage& before, const Palette& beforePalette,
                           const ScreenImage& after, const Palette& afterPalette) {
  const bool samePalette = beforePalette == afterPalette;
  // Left starts beyond the last column so that the first changed row sets it through min; right at
  // -1 makes the rectangle empty.
  Rectangle changed{kScreenWidth, 0, -1, -1};
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t row = pixelOffset(0, y);
    // Equal bytes prove equal colours only under the same palette; otherwise the row has to be
    // compared pixel by pixel.
    if (samePalette && std::memcmp(&before[row], &after[row], kScreenWidth) == 0) continue;
    auto differs = [&](int x) {
      return colourAt(before, beforePalette, row + static_cast<std::size_t>(x)) !=
             colourAt(after, afterPalette, row + static_cast<std::size_t>(x));
    };
    int first = 0;
    while (first < kScreenWidth && !differs(first)) ++first;
    if (first == kScreenWidth) continue;
    // The scan from the right needs no bound, because it stops at the differing pixel found from
    // the left at the latest.
    int last = kScreenWidth - 1;
    while (!differs(last)) --last;
    // This test has to come before left and right are updated, since empty() reads them. Rows are
    // visited downwards, so the first changed one is the top.
    if (changed.empty()) changed.top = y;
    changed.bottom = y;
    changed.left = std::min(changed.left, first);
    changed.right = std::max(changed.right, last);
  }
  return changed;
}

// Each pixel of a width x height block becomes scale x scale pixels.
std::vector<std::uint8_t> scaledUp(const std::vector<std::uint8_t>& pixels, int width, int height,
                                   int scale) {
  if (scale == 1) return pixels;
  const auto scaledWidth = static_cast<std::size_t>(width * scale);
  std::vector<std::uint8_t> out(scaledWidth * static_cast<std::size_t>(height * scale));
  for (int y = 0; y < height; ++y) {
    // Only the first of the scaled rows is built pixel by pixel; the others are copies of it. With
    // width 5 and scale 2, row 3 starts at 6 * 10 = 60.
    std::uint8_t* first = &out[static_cast<std::size_t>(y * scale) * scaledWidth];
    for (int x = 0; x < width; ++x) {
      std::fill_n(first + x * scale, scale, pixels[static_cast<std::size_t>(y * width + x)]);
    }
    for (int copy = 1; copy < scale; ++copy) {
      std::copy_n(first, scaledWidth, first + static_cast<std::size_t>(copy) * scaledWidth);
    }
  }
  return out;
}

// The first part of a time in hundredths that one frame can hold; what
// remains is never a single hundredth.
int firstPart(std::int64_t hundredths) {
  std::int64_t part = std::min<std::int64_t>(hundredths, kLongestGifFrame);
  // A time of 65536 would leave 1 after a full part, so the part shrinks to 65534 and 2 remain. A
  // whole time of 1 is kept, as its difference is 0.
  if (hundredths - part == 1) --part;
  return static_cast<int>(part);
}

}  // namespace

std::vector<int> frameTimes(std::int64_t hundredths) {
  std::vector<int> parts;
  // A time of zero or less gives an empty list, so a caller that takes the first part must pass at
  // least 1.
  for (std::int64_t rest = hundredths; rest > 0;) {
    parts.push_back(firstPart(rest));
    rest -= parts.back();
  }
  return parts;
}

GifBlock unchangedBlock() {
  // The single pixel has index 0, which is also the transparent index, so no colour of the table
  // shows.
  return GifBlock{0, 0, 1, 1, {0}, 0};
}

std::optional<FrameChanges> planChanges(const ScreenImage& shown, const Palette& shownPalette,
                                        const ScreenImage& image, const Palette& palette,
                                        int scale) {
  const Rectangle changed = changedRectangle(shown, shownPalette, image, palette);
  if (changed.empty()) return std::nullopt;
  const auto area = static_cast<std::size_t>(changed.width() * changed.height());
  std::vector<std::uint8_t> opaque(area);
  std::vector<std::uint8_t> seeThrough(area);
  // One bit for each index that a changed pixel uses; unchanged pixels do not count, as they will
  // give up their own index.
  std::uint32_t indicesUsed = 0;
  bool anyUnchanged = false;
  std::size_t i = 0;
  for (int y = changed.top; y <= changed.bottom; ++y) {
    for (int x = changed.left; x <= changed.right; ++x, ++i) {
      const std::size_t offset = pixelOffset(x, y);
      const auto index = static_cast<std::uint8_t>(image[offset] & 15u);
      opaque[i] = index;
      if (colourAt(shown, shownPalette, offset) == palette[index]) {
        anyUnchanged = true;
        seeThrough[i] = kPaletteColours;  // marks an unchanged pixel until the index is known
      } else {
        indicesUsed |= 1u << index;
        seeThrough[i] = index;
      }
    }
  }
  auto block = [&](const std::vector<std::uint8_t>& pixels, int transparentIndex) {
    return GifBlock{changed.left * scale,
                    changed.top * scale,
                    changed.width() * scale,
                    changed.height() * scale,
                    scaledUp(pixels, changed.width(), changed.height(), scale),
                    transparentIndex};
  };
  FrameChanges changes{block(opaque, GifBlock::kOpaque), std::nullopt};
  // The count of trailing one bits is the lowest unused index: with 0, 1 and 3 in use the bits are
  // 1011, which gives 2. With all 16 in use it gives 16, and there is no see-through version.
  const auto freeIndex = static_cast<int>(std::countr_one(indicesUsed));
  if (anyUnchanged && freeIndex < kPaletteColours) {
    for (std::uint8_t& pixel : seeThrough) {
      if (pixel == kPaletteColours) pixel = static_cast<std::uint8_t>(freeIndex);
    }
    changes.seeThrough = block(seeThrough, freeIndex);
  }
  return changes;
}

}  // namespace schemes
