#include "console/screen_timeline.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "console/uninitialized.h"

namespace schemes {

namespace {

// The changes of a position are runs of changed pixels of one colour, each
// written as the number of unchanged pixels before it (a variable-length
// number, 7 bits a byte) and one byte: the run's length less 1 (0..15) and
// its colour index.
constexpr std::size_t kLongestRun = 16;

// A whole screen is kept once this many bytes of changes have piled up since
// the last, so that a look-up replays at most about this much.
constexpr std::size_t kFullScreenSpacing = 1 << 20;

void appendCount(std::vector<std::uint8_t>& bytes, std::size_t count) {
  while (count >= 0x80) {
    bytes.push_back(static_cast<std::uint8_t>(count | 0x80));
    count >>= 7;
  }
  bytes.push_back(static_cast<std::uint8_t>(count));
}

std::size_t readCount(const std::uint8_t*& byte) {
  std::size_t count = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t b = *byte++;
    count |= static_cast<std::size_t>(b & 0x7F) << shift;
    if (b < 0x80) return count;
  }
}

// The first pixel from `from` on that differs between the screens, or the
// screen's size; eight pixels at a time where they agree.
std::size_t nextDifference(const ScreenImage& a, const ScreenImage& b, std::size_t from) {
  std::size_t i = from;
  for (; i + 8 <= a.size(); i += 8) {
    std::uint64_t wordA;
    std::uint64_t wordB;
    std::memcpy(&wordA, a.data() + i, 8);
    std::memcpy(&wordB, b.data() + i, 8);
    if (wordA != wordB) break;
  }
  while (i < a.size() && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

ScreenTimeline::ScreenTimeline() = default;
ScreenTimeline::~ScreenTimeline() = default;
ScreenTimeline::ScreenTimeline(ScreenTimeline&&) noexcept = default;
ScreenTimeline& ScreenTimeline::operator=(ScreenTimeline&&) noexcept = default;

void ScreenTimeline::clear() {
  *this = ScreenTimeline();
}

void ScreenTimeline::record(const ScreenImage& image, const Palette& palette) {
  const std::size_t position = size();
  changeStarts_.push_back(changes_.size());
  if (position == 0) {
    last_ = makeUninitialized<ScreenImage>();
    *last_ = image;
  } else {
    const std::size_t before = changes_.size();
    appendChanges(image);
    changeBytesSinceFullScreen_ += changes_.size() - before;
  }
  if (position == 0 || changeBytesSinceFullScreen_ >= kFullScreenSpacing) {
    auto copy = makeUninitialized<ScreenImage>();
    *copy = image;
    fullScreens_.push_back({position, std::move(copy)});
    changeBytesSinceFullScreen_ = 0;
  }
  if (palettes_.empty() || palettes_.back().second != palette) {
    palettes_.emplace_back(position, palette);
  }
}

// Writes the runs by which `image` differs from the last screen, and makes
// it the last screen.
void ScreenTimeline::appendChanges(const ScreenImage& image) {
  ScreenImage& last = *last_;
  std::size_t written = 0;  // the pixel after the last run written
  for (std::size_t i = nextDifference(image, last, 0); i < image.size();
       i = nextDifference(image, last, i)) {
    const std::uint8_t colour = image[i];
    assert(colour < 16 && "screen pixels hold colour indices 0..15");
    std::size_t end = i + 1;
    while (end < image.size() && end - i < kLongestRun && image[end] != last[end] &&
           image[end] == colour) {
      ++end;
    }
    appendCount(changes_, i - written);
    changes_.push_back(static_cast<std::uint8_t>((end - i - 1) << 4 | colour));
    std::fill(last.begin() + static_cast<std::ptrdiff_t>(i),
              last.begin() + static_cast<std::ptrdiff_t>(end), colour);
    written = end;
    i = end;
  }
}

void ScreenTimeline::applyChanges(std::size_t position, ScreenImage& image) const {
  const std::size_t endOffset =
      position + 1 < changeStarts_.size() ? changeStarts_[position + 1] : changes_.size();
  const std::uint8_t* byte = changes_.data() + changeStarts_[position];
  const std::uint8_t* const end = changes_.data() + endOffset;
  std::uint8_t* pixel = image.data();
  while (byte < end) {
    pixel += readCount(byte);
    const std::uint8_t run = *byte++;
    const std::size_t length = static_cast<std::size_t>(run >> 4) + 1;
    std::memset(pixel, run & 15, length);
    pixel += length;
  }
}

void ScreenTimeline::screenAt(std::size_t position, ScreenImage& image, Palette& palette) const {
  assert(position < size() && "a recorded position");
  auto palettesAfter = std::upper_bound(
      palettes_.begin(), palettes_.end(), position,
      [](std::size_t p, const std::pair<std::size_t, Palette>& entry) { return p < entry.first; });
  palette = std::prev(palettesAfter)->second;
  if (position + 1 == size()) {
    image = *last_;
    return;
  }
  auto fullAfter =
      std::upper_bound(fullScreens_.begin(), fullScreens_.end(), position,
                       [](std::size_t p, const FullScreen& full) { return p < full.position; });
  const FullScreen& full = *std::prev(fullAfter);
  image = *full.image;
  for (std::size_t p = full.position + 1; p <= position; ++p) applyChanges(p, image);
}

std::size_t ScreenTimeline::memoryBytes() const {
  std::size_t bytes =
      sizeof(*this) + changes_.capacity() + changeStarts_.capacity() * sizeof(std::size_t) +
      fullScreens_.capacity() * sizeof(FullScreen) + fullScreens_.size() * sizeof(ScreenImage) +
      palettes_.capacity() * sizeof(palettes_[0]);
  if (last_) bytes += sizeof(ScreenImage);
  return bytes;
}

}  // namespace schemes
