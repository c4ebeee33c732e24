// The segment of a tracing step: its style, the arrow and conductor symbol
// of a coil side, and the wrapped copy one diagram width further left.
#include "diagram/coil_segment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/typed_keys.h"
#include "tests/diagram/diagram_test_support.h"
#include "tests/test_support/typed_winding.h"

namespace schemes {
namespace {

using diagram_testing::pixelOf;
using diagram_testing::snapshotsAtStep;
using diagram_testing::styleSets;

constexpr std::uint16_t kSolid = 0xFFFF;
constexpr std::uint16_t kDashed = 0xFF00;

using Pixel = std::pair<int, int>;

// What a step should draw, as lines and circles in pixels.
struct Stroke {
  double x1, y1, x2, y2;  // a circle: centre (x1, y1), radius x2
  bool circle = false;
  std::uint16_t style = kSolid;
};
Stroke line(double x1, double y1, double x2, double y2, std::uint16_t style = kSolid) {
  return {x1, y1, x2, y2, false, style};
}
Stroke circle(double x, double y, double radius) {
  return {x, y, radius, 0, true};
}

std::vector<Stroke> upMarks(double x) {
  return {line(x - 3, 138, x, 135), line(x, 135, x + 3, 138), circle(x, 340, 5),
          line(x - 2, 342, x + 2, 338), line(x - 2, 338, x + 2, 342)};
}
std::vector<Stroke> downMarks(double x) {
  return {line(x - 3, 135, x, 138), line(x, 138, x + 3, 135), circle(x, 340, 5), circle(x, 340, 1)};
}
std::vector<Stroke> join(std::vector<Stroke> a, const std::vector<Stroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The pixels the strokes set, with their colour, on a cleared screen.
std::set<std::pair<Pixel, int>> drawn(const std::vector<Stroke>& strokes, int colour) {
  HeadlessHost host("");
  Console console(host);
  console.setScreenMode(9);
  for (const Stroke& s : strokes) {
    if (s.circle) {
      console.drawCircle(s.x1, s.y1, s.x2, colour);
    } else {
      console.drawLine(static_cast<float>(s.x1), static_cast<float>(s.y1), static_cast<float>(s.x2),
                       static_cast<float>(s.y2), colour, s.style);
    }
  }
  std::set<std::pair<Pixel, int>> pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (const int c = pixelOf(console.screenImage(), x, y)) pixels.insert({{x, y}, c});
    }
  }
  return pixels;
}

// The pixels that changed, with their new colour.
std::set<std::pair<Pixel, int>> changes(const ScreenImage& before, const ScreenImage& after) {
  std::set<std::pair<Pixel, int>> pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (pixelOf(before, x, y) != pixelOf(after, x, y))
        pixels.insert({{x, y}, pixelOf(after, x, y)});
    }
  }
  return pixels;
}

struct StepCase {
  int k;
  std::vector<Stroke> strokes;
};

// Z = 24, p' = 2, y1 = 5, phase 1 (white).
TEST(CoilSegment, StepsOfTheFirstPhaseDrawTheirSegmentsAndMarks) {
  const std::vector<StepCase> cases{
      // A coil side running up, parity 1: solid, with the up marks.
      {1, join({line(44.17, 312, 44.17, 105)}, upMarks(44.17))},
      // End connections: up solid, down dashed.
      {2, {line(44.17, 105, 104.58, 60)}},
      {3, {line(104.58, 60, 165.00, 105, kDashed)}},
      {4, join({line(165, 105, 165, 195, kDashed)}, downMarks(165))},
      // Down to the bus, then the bus, whose level grows by 0.001: not falling.
      {10, join({line(213.33, 105, 213.33, 251.94, kDashed)}, downMarks(213.33))},
      {11, {line(213.33, 251.94, 358.33, 252.00, kDashed)}},
      // Wrapped steps: their copies lie left of the screen.
      {12, {line(358.33, 252.00, 503.33, 252.06, kDashed)}},
      {13, join({line(503.33, 252.06, 503.33, 105, kDashed)}, upMarks(503.33))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    BuiltWinding w("24", "2", "5");
    w.startPhase(1);
    const ScreenImage before = w.console.screenImage();
    drawCoilSegment(w.run, static_cast<float>(c.k));
    EXPECT_EQ(changes(before, w.console.screenImage()), drawn(c.strokes, 15));
    EXPECT_EQ(w.console.foreground(), 11);
    EXPECT_EQ(w.run.m.arrowTipY, 135.0f);
  }
}

TEST(CoilSegment, ArrowsCrossesAndDotsHaveTheirShapes) {
  BuiltWinding w("24", "2", "5");
  w.startPhase(1);
  drawCoilSegment(w.run, 1);  // up at x 44
  drawCoilSegment(w.run, 4);  // down at x 165
  const std::vector<Pixel> white{
      {44, 135},  {43, 136},  {42, 137},  {41, 138},  {45, 136}, {47, 138},  // up arrow, tip at 135
      {44, 340},  {42, 342},  {43, 341},  {46, 338},  {42, 338}, {46, 342},  // cross
      {39, 340},  {49, 340},  {44, 336},  {44, 344},                         // circle of radius 5
      {165, 138}, {162, 135}, {168, 135}, {166, 137},   // down arrow, tip at 138
      {164, 340}, {166, 340}, {165, 339}, {165, 341}};  // dot
  for (const auto& [x, y] : white) EXPECT_EQ(w.pixel(x, y), 15) << x << ", " << y;
  for (const auto& [x, y] :
       std::vector<Pixel>{{165, 340}, {43, 340}, {44, 339}, {41, 137}, {47, 137}}) {
    EXPECT_EQ(w.pixel(x, y), 0) << x << ", " << y;
  }
}

struct StyleCase {
  int phase;  // 1: the plain copy shows (at x 503), 2: the wrapped copy shows (at x 117)
  float parity;
  bool falling;
  std::uint16_t style;
};

// Step 13 of 24/2/5 is a wrapped coil side; its parity and direction are set
// to each row of the style table.
TEST(CoilSegment, StyleDependsOnParityDirectionAndCopy) {
  const std::vector<StyleCase> cases{
      {1, 1, true, kSolid},  {1, 1, false, kDashed}, {2, 1, true, kSolid},  {2, 1, false, kDashed},
      {1, 2, true, kDashed}, {1, 2, false, kSolid},  {2, 2, true, kDashed}, {2, 2, false, kSolid},
      {1, 0, true, kDashed}, {1, 0, false, kSolid},  {2, 0, true, kSolid},  {2, 0, false, kDashed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("phase " + std::to_string(c.phase) + ", parity " + std::to_string(c.parity) +
                 (c.falling ? ", falling" : ", not falling"));
    BuiltWinding w("24", "2", "5");
    w.startPhase(c.phase);
    WindingModel& m = w.run.m;
    m.tracePairParity[13] = c.parity;
    if (!c.falling) std::swap(m.traceLevel[13], m.traceLevel[14]);
    const int colour = c.phase == 1 ? 15 : 12;
    const int x = c.phase == 1 ? 503 : 117;
    const int bus = c.phase == 1 ? 252 : 270;
    const int first = c.falling ? bus : 105;
    const int last = c.falling ? 105 : bus;
    drawCoilSegment(w.run, 13);
    for (int y = 105; y <= bus; ++y) {
      if (y >= 134 && y <= 139) continue;  // the arrow
      const bool set = styleSets(c.style, std::abs(y - first));
      ASSERT_EQ(w.pixel(x, y), set ? colour : 0) << y;
    }
    EXPECT_EQ(w.pixel(x, last == 105 ? 104 : bus + 1), 0);
    // The marks follow the direction alone.
    EXPECT_EQ(w.pixel(x, c.falling ? 135 : 138), colour);
    EXPECT_EQ(w.pixel(x - 3, c.falling ? 138 : 135), colour);
    EXPECT_EQ(w.pixel(x, 340), c.falling ? colour : 0);  // cross or dot
  }
}

TEST(CoilSegment, ThreeSlotsOnTwoPolePairsHaveNoPairParity) {
  // Phase 3: wrapped and falling, plain copy dashed with up marks; the
  // wrapped copy lies off the screen, its cross drawn last.
  {
    BuiltWinding w("3", "2", "5");
    w.startPhase(3);
    ASSERT_EQ(w.run.m.tracePairParity[1], 0.0f);
    drawCoilSegment(w.run, 1);
    for (int y = 288; y <= 312; ++y) {
      EXPECT_EQ(w.pixel(213, y), styleSets(kDashed, 312 - y) ? 9 : 0) << y;
    }
    EXPECT_EQ(w.pixel(213, 135), 9);
    EXPECT_EQ(w.pixel(213, 340), 9);
    EXPECT_NEAR(w.console.graphicsCursor().x, 213.33 - 580 + 2, 0.01);
    EXPECT_EQ(w.console.graphicsCursor().y, 342.0f);
  }
  // Phase 1: a zero-length side at the lead level, not falling, left of the
  // screen: down marks, the dot drawn last; no wrapped copy.
  {
    BuiltWinding w("3", "2", "5");
    w.startPhase(1);
    const ScreenImage before = w.console.screenImage();
    drawCoilSegment(w.run, 1);
    EXPECT_EQ(w.console.screenImage(), before);
    EXPECT_NEAR(w.console.graphicsCursor().x, -173.33, 0.01);
    EXPECT_EQ(w.console.graphicsCursor().y, 340.0f);
  }
}

TEST(CoilSegment, AWrappedCoilSideOfPhase2ShowsAtTheLeft) {
  // Phase 2, step 13 of 24/2/5: (696.67, 270.06)-(696.67, 105) is off the
  // screen; its copy at x 116.67 is dashed, with up arrow and cross.
  std::vector<diagram_testing::Snapshot> shots;
  for (auto& s : snapshotsAtStep(valueKeys({"24", "2", "5"}), 312)) {
    if (s.phase == 2) shots.push_back(std::move(s));
  }
  ASSERT_EQ(shots.size(), 22u);
  const ScreenImage& image = shots[13].image;  // as step 14 begins
  for (int y = 105; y <= 270; ++y) {
    if (styleSets(kDashed, 270 - y)) {
      EXPECT_EQ(pixelOf(image, 117, y), 12) << y;
    } else if (y < 134 || y > 139) {
      EXPECT_NE(pixelOf(image, 117, y), 12) << y;
    }
  }
  for (const auto& [x, y] :
       std::vector<Pixel>{{117, 135}, {114, 138}, {120, 138}, {117, 340}, {115, 342}, {119, 338}}) {
    EXPECT_EQ(pixelOf(image, x, y), 12) << x << ", " << y;
  }
}

}  // namespace
}  // namespace schemes
