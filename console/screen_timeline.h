// A record of screens, as positions 0, 1, 2, ..., that gives back the
// screen and palette of any position exactly. Compact: each position keeps
// only the pixels that changed since the one before, with a full screen now
// and then so that no look-up has to replay much.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "console/screen.h"

namespace schemes {

class ScreenTimeline {
 public:
  ScreenTimeline();
  ~ScreenTimeline();
  ScreenTimeline(ScreenTimeline&&) noexcept;
  ScreenTimeline& operator=(ScreenTimeline&&) noexcept;

  // Forgets every position and frees their memory.
  void clear();
  // Records the next position (every pixel a colour index 0..15).
  void record(const ScreenImage& image, const Palette& palette);
  // The number of positions recorded.
  std::size_t size() const { return changeStarts_.size(); }
  // The screen and palette of a recorded position (below size()).
  void screenAt(std::size_t position, ScreenImage& image, Palette& palette) const;
  // The memory the record holds, in bytes.
  std::size_t memoryBytes() const;

 private:
  struct FullScreen {
    std::size_t position;
    std::unique_ptr<ScreenImage> image;
  };

  void appendChanges(const ScreenImage& image);
  void applyChanges(std::size_t position, ScreenImage& image) const;

  // The pixels that changed at each position, one after another; position
  // p's run from changeStarts_[p] to the next start (or the end).
  std::vector<std::uint8_t> changes_;
  std::vector<std::size_t> changeStarts_;
  // Whole screens, in order of position; position 0 is always one.
  std::vector<FullScreen> fullScreens_;
  std::size_t changeBytesSinceFullScreen_ = 0;
  // Each palette from the position where it first appears.
  std::vector<std::pair<std::size_t, Palette>> palettes_;
  // The screen of the last position, to compare the next with.
  std::unique_ptr<ScreenImage> last_;
};

}  // namespace schemes
