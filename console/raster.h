// Pixel rules of the drawing operations: lines with 16-bit style patterns,
// small circles with the mode's aspect ratio, and viewport clipping.
#pragma once

#include <cstdint>

#include "console/screen.h"

namespace schemes {

// An inclusive rectangle of screen pixels; drawing coordinates are relative
// to its top-left corner and clipped to it.
struct Viewport {
  int x1 = 0;
  int y1 = 0;
  int x2 = kScreenWidth - 1;
  int y2 = kScreenHeight - 1;
};

inline constexpr std::uint16_t kSolidStyle = 0xFFFF;

// Draws the segment from (x1, y1) to (x2, y2), viewport coordinates, in
// drawing order from the first point. Coordinates round to the nearest
// integer, ties to even. Coordinates that are not numbers draw nothing.
void rasterLine(ScreenImage& image, const Viewport& viewport, float x1, float y1, float x2,
                float y2, std::uint8_t colour, std::uint16_t style);

// Draws a whole circle of the given radius around (x, y), viewport
// coordinates; the centre rounds half away from zero. A centre that is not
// finite draws nothing.
void rasterCircle(ScreenImage& image, const Viewport& viewport, double x, double y, double radius,
                  std::uint8_t colour);

// Fills the viewport rectangle with one colour.
void fillViewport(ScreenImage& image, const Viewport& viewport, std::uint8_t colour);

}  // namespace schemes
