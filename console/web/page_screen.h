// What the page's canvas shows: the live screen or a recorded position of
// the tracing, in the program's own colours or through the light palette,
// as the canvas takes it (R, G, B, A bytes per pixel).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/console.h"
#include "console/web/tracing_timeline.h"

namespace schemes {

class PageScreen {
 public:
  // The live screen, drawn again in full at the next frame.
  void showLive();
  // A recorded position (below the timeline's size), kept until showLive.
  void showPosition(std::size_t position);
  bool showingLive() const { return !position_; }
  // The light palette or the standard one; what is shown is drawn again.
  void useLightPalette(bool light);

  // The pixels when what is shown changed since the last call; null when
  // nothing changed.
  const std::uint32_t* frame(const Console& console, const TracingTimeline& timeline);
  // The pixels of a recorded position (below the timeline's size), or of the
  // live screen without one, whatever is shown, always through the light
  // palette (for print); the next frame() gives what is shown again.
  const std::uint32_t* printFrame(const Console& console, const TracingTimeline& timeline,
                                  std::optional<std::size_t> position);

 private:
  const std::uint32_t* convert(bool light);

  std::optional<std::size_t> position_;
  bool light_ = false;
  bool redraw_ = true;
  std::uint64_t version_ = 0;  // of the live screen last copied
  ScreenImage image_{};
  Palette palette_{};
  std::uint32_t pixels_[kScreenWidth * kScreenHeight];
};

}  // namespace schemes
