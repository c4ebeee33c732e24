// Pixel rules of lines, circles and the viewport fill.
//
// Coordinates stay in double until they are known to lie inside the
// viewport (or, for circles, near it): the program may hand over huge,
// infinite or undefined values when the typed parameters are odd, and only
// values inside the screen are ever converted to int.
#include "console/raster.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace schemes {
namespace {

constexpr double kPi = 3.141592653589793;
// Mode 9 pixels are taller than wide: vertical radius = 35/48 of the horizontal.
constexpr double kAspect = 0.7291666666666666;
// A circle needing more samples per quarter than this (a radius of some
// 667,000 pixels) is not drawn: it would keep the program busy for nothing.
constexpr double kMaxQuarterSteps = 1 << 20;
// Clip coordinates beyond this are far outside the screen; checked before
// the conversion to single precision.
constexpr double kFarOutside = 1e30;

struct Point {
  double x;
  double y;
};

void assertValid(const Viewport& viewport) {
  assert(0 <= viewport.x1 && viewport.x1 <= viewport.x2 && viewport.x2 < kScreenWidth &&
         "viewport must lie on the screen");
  assert(0 <= viewport.y1 && viewport.y1 <= viewport.y2 && viewport.y2 < kScreenHeight &&
         "viewport must lie on the screen");
  (void)viewport;
}

bool insideX(const Viewport& viewport, double x) {
  return viewport.x1 <= x && x <= viewport.x2;
}
bool insideY(const Viewport& viewport, double y) {
  return viewport.y1 <= y && y <= viewport.y2;
}
bool inside(const Viewport& viewport, Point p) {
  return insideX(viewport, p.x) && insideY(viewport, p.y);
}

// Half away from zero: v + 0.5 truncated, or v - 0.5 truncated below zero.
double roundHalfAwayFromZero(double v) {
  return v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
}

// A computed clip coordinate is stored in single precision and then rounded
// to the nearest integer, ties to even. Anything not finite or far off the
// screen becomes NaN, which no viewport test accepts.
double clipCoordinate(double v) {
  if (!(std::fabs(v) < kFarOutside)) return std::nan("");
  return std::nearbyint(static_cast<double>(static_cast<float>(v)));
}

// Moves `end` (outside the viewport) onto the viewport's border on its way
// towards `other`, trying the right, left, top and bottom edges in turn.
// False when the segment misses the viewport.
bool clipEnd(const Viewport& viewport, Point& end, Point other) {
  const double dx = other.x - end.x;
  const double dy = other.y - end.y;
  auto tryVerticalEdge = [&](double edgeX) {
    const double y = clipCoordinate(end.y + (edgeX - end.x) * dy / dx);
    if (!insideY(viewport, y)) return false;
    end = {edgeX, y};
    return true;
  };
  auto tryHorizontalEdge = [&](double edgeY) {
    const double x = clipCoordinate(end.x + (edgeY - end.y) * dx / dy);
    if (!insideX(viewport, x)) return false;
    end = {x, edgeY};
    return true;
  };
  if (end.x > viewport.x2 && dx < 0 && tryVerticalEdge(viewport.x2)) return true;
  if (end.x < viewport.x1 && dx > 0 && tryVerticalEdge(viewport.x1)) return true;
  if (end.y < viewport.y1 && dy > 0 && tryHorizontalEdge(viewport.y1)) return true;
  if (end.y > viewport.y2 && dy < 0 && tryHorizontalEdge(viewport.y2)) return true;
  return false;
}

bool bothOutsideOneEdge(const Viewport& viewport, Point a, Point b) {
  return (a.x < viewport.x1 && b.x < viewport.x1) || (a.x > viewport.x2 && b.x > viewport.x2) ||
         (a.y < viewport.y1 && b.y < viewport.y1) || (a.y > viewport.y2 && b.y > viewport.y2);
}

// Clips the segment to the viewport. On success both ends lie inside and
// `phase` tells how many pattern bits the cut-off start has used up.
bool clipSegment(const Viewport& viewport, Point& start, Point& end, int& phase) {
  phase = 0;
  const bool startInside = inside(viewport, start);
  const bool endInside = inside(viewport, end);
  if (startInside && endInside) return true;
  const bool samePoint = start.x == end.x && start.y == end.y;
  if (samePoint || bothOutsideOneEdge(viewport, start, end)) return false;
  if (!startInside) {
    const Point original = start;
    if (!clipEnd(viewport, start, end)) return false;
    // The pattern continues where the whole line would have had it.
    const double moved = std::max(std::fabs(original.x - start.x), std::fabs(original.y - start.y));
    const double phaseBits = std::fmod(moved, 16.0);
    if (!std::isfinite(phaseBits)) return false;
    phase = static_cast<int>(phaseBits);
  }
  if (!endInside && !clipEnd(viewport, end, start)) return false;
  return true;
}

void writePixel(ScreenImage& image, int x, int y, std::uint8_t colour) {
  assert(0 <= x && x < kScreenWidth && 0 <= y && y < kScreenHeight && "pixel off the screen");
  image[pixelOffset(x, y)] = static_cast<std::uint8_t>(colour & 15);
}

// Steps along the major axis one pixel at a time; the minor coordinate is a
// single-precision accumulator, as the program has always drawn its lines.
void drawClippedLine(ScreenImage& image, int x1, int y1, int x2, int y2, std::uint8_t colour,
                     std::uint16_t style, int phase) {
  std::uint32_t pattern = std::rotl(static_cast<std::uint32_t>(style) * 0x10001u, phase % 16);
  auto plot = [&](int x, int y) {
    pattern = std::rotl(pattern, 1);
    if (pattern & 1u) writePixel(image, x, y, colour);
  };
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  if (dy < dx) {
    const int stepX = x2 > x1 ? 1 : -1;
    const float increment = static_cast<float>(y2 - y1) / static_cast<float>(dx);
    float y = static_cast<float>(y1);
    for (int i = 0, x = x1; i <= dx; ++i, x += stepX) {
      plot(x, static_cast<int>(roundHalfAwayFromZero(y)));
      y += increment;
    }
    return;
  }
  if (dy == 0) {
    plot(x1, y1);
    return;
  }
  const int stepY = y2 > y1 ? 1 : -1;
  const float increment = static_cast<float>(x2 - x1) / static_cast<float>(dy);
  float x = static_cast<float>(x1);
  for (int i = 0, y = y1; i <= dy; ++i, y += stepY) {
    plot(static_cast<int>(roundHalfAwayFromZero(x)), y);
    x += increment;
  }
}

}  // namespace

void rasterLine(ScreenImage& image, const Viewport& viewport, float x1, float y1, float x2,
                float y2, std::uint8_t colour, std::uint16_t style) {
  assertValid(viewport);
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  Point start{std::nearbyint(static_cast<double>(x1)) + viewport.x1,
              std::nearbyint(static_cast<double>(y1)) + viewport.y1};
  Point end{std::nearbyint(static_cast<double>(x2)) + viewport.x1,
            std::nearbyint(static_cast<double>(y2)) + viewport.y1};
  int phase = 0;
  if (!clipSegment(viewport, start, end, phase)) return;
  // Both ends are inside the viewport now, so they fit an int.
  drawClippedLine(image, static_cast<int>(start.x), static_cast<int>(start.y),
                  static_cast<int>(end.x), static_cast<int>(end.y), colour, style, phase);
}

void rasterCircle(ScreenImage& image, const Viewport& viewport, double x, double y, double radius,
                  std::uint8_t colour) {
  assertValid(viewport);
  x += viewport.x1;
  y += viewport.y1;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const double rx = std::fabs((x + radius) - x);
  const double ry = kAspect * rx;
  // Comparisons with a NaN radius are all false here; the step count below
  // rejects it.
  if (viewport.x1 > x + rx + 0.5 || viewport.y1 > y + ry + 0.5 || x - rx - 0.5 > viewport.x2 ||
      y - ry - 0.5 > viewport.y2) {
    return;
  }
  const double quarterSteps = std::trunc(rx * (2 * kPi) / 4 + 0.5);
  if (!(quarterSteps <= kMaxQuarterSteps)) return;
  const int n = static_cast<int>(quarterSteps);
  // The centre lies within rx + 0.5 of the viewport, so it fits an int.
  const int px = static_cast<int>(roundHalfAwayFromZero(x));
  const int py = static_cast<int>(roundHalfAwayFromZero(y));

  struct Offset {
    int dx;
    int dy;
  };
  auto plotIfInside = [&](int sx, int sy) {
    if (viewport.x1 <= sx && sx <= viewport.x2 && viewport.y1 <= sy && sy <= viewport.y2) {
      writePixel(image, sx, sy, colour);
    }
  };
  auto plotFour = [&](Offset o) {
    plotIfInside(px + o.dx, py + o.dy);
    plotIfInside(px - o.dx, py + o.dy);
    plotIfInside(px - o.dx, py - o.dy);
    plotIfInside(px + o.dx, py - o.dy);
  };

  // The quarter from (rx, 0) round to (0, -ry), by turning the unit vector
  // (c, s) one angle step at a time.
  double c = 1;
  double s = 0;
  auto sample = [&] {
    return Offset{static_cast<int>(std::trunc(c * rx + 0.5)),
                  static_cast<int>(std::trunc(s * ry - 0.5))};
  };
  // A radius below about 0.32 has no steps: just the centre, which is
  // sample 0. The angle step is only worked out when there is one.
  const double angleStep = n > 0 ? (kPi / 2) / n : 0.0;
  const double sinStep = std::sin(angleStep);
  const double cosStep = std::cos(angleStep);

  // A sample next to the last drawn point is held back and dropped when the
  // following one is still next to that point; this keeps corners thin.
  Offset drawn = sample();
  plotFour(drawn);
  Offset pending = drawn;
  for (int i = 1; i <= n; ++i) {
    const double turnedC = c * cosStep + s * sinStep;
    const double turnedS = s * cosStep - c * sinStep;
    c = turnedC;
    s = turnedS;
    const Offset next = sample();
    if (std::abs(next.dx - drawn.dx) > 1 || std::abs(next.dy - drawn.dy) > 1) {
      plotFour(pending);
      drawn = pending;
    }
    pending = next;
  }
  plotFour(pending);
}

void fillViewport(ScreenImage& image, const Viewport& viewport, std::uint8_t colour) {
  assertValid(viewport);
  const auto value = static_cast<std::uint8_t>(colour & 15);
  for (int y = viewport.y1; y <= viewport.y2; ++y) {
    auto row = image.begin() + static_cast<std::ptrdiff_t>(pixelOffset(viewport.x1, y));
    std::fill(row, row + (viewport.x2 - viewport.x1 + 1), value);
  }
}

}  // namespace schemes
