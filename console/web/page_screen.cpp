#include "console/web/page_screen.h"

#include "console/frame.h"
#include "console/light_palette.h"

namespace schemes {

void PageScreen::showLive() {
  position_.reset();
  version_ = 0;  // copies the live screen whatever its version
}

void PageScreen::showPosition(std::size_t position) {
  position_ = position;
  redraw_ = true;
}

void PageScreen::useLightPalette(bool light) {
  light_ = light;
  redraw_ = true;
}

const std::uint32_t* PageScreen::frame(const Console& console, const TracingTimeline& timeline) {
  if (position_) {
    if (!redraw_) return nullptr;
    timeline.screenAt(*position_, image_, palette_);
  } else if (!console.copyFrameIfChanged(version_, image_, palette_) && !redraw_) {
    return nullptr;
  }
  redraw_ = false;
  return convert(light_);
}

const std::uint32_t* PageScreen::printFrame(const Console& console, const TracingTimeline& timeline,
                                            std::optional<std::size_t> position) {
  // The copy of the live screen is taken whatever its version, and taken
  // again by the next frame() after a recorded position overwrote it.
  version_ = 0;
  if (position) {
    timeline.screenAt(*position, image_, palette_);
  } else {
    console.copyFrameIfChanged(version_, image_, palette_);
  }
  redraw_ = true;
  return convert(true);
}

const std::uint32_t* PageScreen::convert(bool light) {
  const Palette shown = light ? lightPalette(palette_) : palette_;
  // 0x00RRGGBB becomes 0xFFBBGGRR, whose little-endian bytes are R, G, B, A.
  Palette canvasPalette;
  for (std::size_t i = 0; i < canvasPalette.size(); ++i) {
    const std::uint32_t rgb = shown[i];
    canvasPalette[i] = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  }
  convertFrame(image_, canvasPalette, pixels_);
  return pixels_;
}

}  // namespace schemes
