// schemes-render --steps and --table as a process: a run ended after N
// tracing steps, held against the screens of the same run taken at the step
// boundaries; the winding table as CSV, written out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "tests/test_support/gif_reading.h"
#include "tests/test_support/png_reading.h"
#include "tests/test_support/render_directory.h"

namespace schemes {
namespace {

namespace fs = std::filesystem;

using SchemesRenderSteps = RenderInDirectory;

struct TabledScreen {
  std::shared_ptr<ScreenImage> image;
  Palette palette;
};

// The screen after N tracing steps for every N of the run, taken where the
// program passes step 237 (the start of each step) or 408 (the slot numbers
// after the last phase), which draw nothing.
std::vector<TabledScreen> screensAfterSteps(const std::string& keys) {
  HeadlessRun run(keys);
  std::vector<TabledScreen> screens;
  run.onStep([&](int step, const schemes::Run& r) {
    if (step == 237 || step == 408) {
      screens.push_back(
          {std::make_shared<ScreenImage>(r.console.screenImage()), r.console.palette()});
    }
  });
  run.run();
  return screens;
}

std::vector<png_byte> rgbOf(const TabledScreen& screen) {
  std::vector<png_byte> rgb;
  for (const std::uint8_t index : *screen.image) {
    const std::uint32_t colour = screen.palette[index];
    rgb.insert(rgb.end(), {static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                           static_cast<png_byte>(colour)});
  }
  return rgb;
}

TEST_F(SchemesRenderSteps, EndsTheRunWithTheNthTracingStepDrawn) {
  const std::vector<TabledScreen> screens = screensAfterSteps(valueKeys({"24", "2", "5"}));
  ASSERT_EQ(screens.size(), 67u);  // 0 to 66 steps
  // 0: the bare grid; the middle of each phase; the last step of phase 1;
  // the last of all.
  for (const int n : {0, 11, 22, 33, 55, 66}) {
    SCOPED_TRACE(n);
    const std::string file = "s" + std::to_string(n) + ".png";
    const RenderProcess result = render("24 2 5 --steps " + std::to_string(n) + " -o " + file);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(readPng(dir / file).rgb, rgbOf(screens[static_cast<std::size_t>(n)]));
  }
  EXPECT_NE(rgbOf(screens[11]), rgbOf(screens[12]));
}

TEST_F(SchemesRenderSteps, AStepCountBeyondTheRunChangesNothing) {
  ASSERT_EQ(render("24 2 5 -o whole.png").status, 0);
  const Picture whole = readPng(dir / "whole.png");
  for (const char* n : {"67", "2147483647"}) {
    ASSERT_EQ(render(std::string("24 2 5 --steps ") + n + " -o beyond.png").status, 0) << n;
    EXPECT_EQ(readPng(dir / "beyond.png").rgb, whole.rgb) << n;
  }
  // No tracing step at all for two slots: 0 is beyond that run too.
  ASSERT_EQ(render("2 1 1 -o two.png").status, 0);
  ASSERT_EQ(render("2 1 1 --steps 0 -o twoSteps.png").status, 0);
  EXPECT_EQ(readPng(dir / "twoSteps.png").rgb, readPng(dir / "two.png").rgb);
}

// The GIF ends on the same screen, held; the picture beside it agrees.
TEST_F(SchemesRenderSteps, TheGifEndsWithTheNthStep) {
  const std::vector<TabledScreen> screens = screensAfterSteps(valueKeys({"24", "2", "5"}));
  const RenderProcess result = render("24 2 5 --steps 30 --speed 64 --gif run.gif -o run.png");
  ASSERT_EQ(result.status, 0) << result.errors;
  std::vector<std::uint32_t> last;
  const GifSummary summary =
      composeGifFile(dir / "run.gif", [&](const ComposedGifFrame& frame) { last = frame.picture; });
  ASSERT_EQ(summary.error, "");
  EXPECT_TRUE(showsScreen(last, *screens[30].image, screens[30].palette));
  EXPECT_EQ(readPng(dir / "run.png").rgb, rgbOf(screens[30]));
}

std::string tableFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Phase U in slots 1, 6, 3, 8 and, traced backwards, 20, 15, 18, 13; V and
// W 8 and 16 slots further on, beyond slot 24 named by their wrapped copies.
// Before the header, the winding factor of each phase: the second group's
// EMF is the negative of the first's (tests/diagram/winding_factor_test.cpp).
const char* const kTable24_2_5 =
    "# winding factor of the fundamental: U 0.000, V 0.000, W 0.000\n"
    "phase,side,slot,direction\n"
    "U,1,1,up\nU,2,6,down\nU,3,3,up\nU,4,8,down\n"
    "U,5,20,up\nU,6,15,down\nU,7,18,up\nU,8,13,down\n"
    "V,1,9,up\nV,2,14,down\nV,3,11,up\nV,4,16,down\n"
    "V,5,4,up\nV,6,23,down\nV,7,2,up\nV,8,21,down\n"
    "W,1,17,up\nW,2,22,down\nW,3,19,up\nW,4,24,down\n"
    "W,5,12,up\nW,6,7,down\nW,7,10,up\nW,8,5,down\n";

TEST_F(SchemesRenderSteps, WritesTheWindingTable) {
  const RenderProcess toFile = render("24 2 5 --table table.csv");
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.errors, "");
  EXPECT_EQ(tableFileText(dir / "table.csv"), kTable24_2_5);
  EXPECT_FALSE(fs::exists(dir / "scheme.png"));  // --table alone asks for no picture

  const RenderProcess toOutput = render("24 2 5 --table - -o s.png");
  EXPECT_EQ(toOutput.status, 0);
  EXPECT_EQ(toOutput.output, kTable24_2_5);
  EXPECT_TRUE(fs::exists(dir / "s.png"));

  // q = 5/3: phase V stands 20/3 slots after U and W 40/3; the slots are
  // stored as floats and written as the program writes numbers (7 digits).
  // 29/3 lies halfway between two floats and is stored as the even one,
  // 9.66666603. With alpha = 36 degrees U's sides 1, 3, 15 (up) and 5, 13,
  // 11 (down) stand at 0, 72, 144 and, reversed, 324, 252, 180 degrees:
  // they cancel, and so do V's and W's, shifted by 240 degrees.
  EXPECT_EQ(render("20 2 4 --table -").output,
            "# winding factor of the fundamental: U 0.000, V 0.000, W 0.000\n"
            "phase,side,slot,direction\n"
            "U,1,1,up\nU,2,5,down\nU,3,3,up\nU,4,13,down\nU,5,15,up\nU,6,11,down\n"
            "V,1,7.666667,up\nV,2,11.66667,down\nV,3,9.666666,up\n"
            "V,4,19.66667,down\nV,5,1.666667,up\nV,6,17.66667,down\n"
            "W,1,14.33333,up\nW,2,18.33333,down\nW,3,16.33333,up\n"
            "W,4,6.333333,down\nW,5,8.333333,up\nW,6,4.333333,down\n");

  // A run ended early lists the sides traced so far: steps 1 and 4; the
  // winding factor is the whole winding's, from its tables.
  EXPECT_EQ(render("24 2 5 --steps 5 --table -").output,
            "# winding factor of the fundamental: U 0.000, V 0.000, W 0.000\n"
            "phase,side,slot,direction\nU,1,1,up\nU,2,6,down\n");
  // A run that ends before the tracing has no coil side and no factor.
  EXPECT_EQ(render("--keys 24\\r2\\r --table -").output, "phase,side,slot,direction\n");
}

// The groups aiding: U in slots 1, 6, 3, 8 and, traced the same way, 13, 18,
// 15, 20; V and W 8 and 16 slots further on (26, 28 and 29 are slots 2, 4
// and 5). Each group's four phasors lie symmetrically about 15 degrees, at
// +-15 and +-45, both groups alike: kw1 = (cos 15 + cos 45) / 2 = 0.837; V
// 240 degrees after U, W 240 after V.
TEST_F(SchemesRenderSteps, WritesTheWindingTableOfAidingGroups) {
  const RenderProcess result = render("24 2 5 --groups aiding --table -");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.output,
            "# winding factor of the fundamental: U 0.837 at 15.0 deg, V 0.837 at 255.0 deg, "
            "W 0.837 at 135.0 deg\n"
            "phase,side,slot,direction\n"
            "U,1,1,up\nU,2,6,down\nU,3,3,up\nU,4,8,down\n"
            "U,5,13,up\nU,6,18,down\nU,7,15,up\nU,8,20,down\n"
            "V,1,9,up\nV,2,14,down\nV,3,11,up\nV,4,16,down\n"
            "V,5,21,up\nV,6,2,down\nV,7,23,up\nV,8,4,down\n"
            "W,1,17,up\nW,2,22,down\nW,3,19,up\nW,4,24,down\n"
            "W,5,5,up\nW,6,10,down\nW,7,7,up\nW,8,12,down\n");
}

TEST_F(SchemesRenderSteps, AnUnwritableTableLeavesNothingBehind) {
  fs::create_directory(dir / "taken");  // a folder where the file should go
  for (const char* path : {"taken", "missing/table.csv"}) {
    SCOPED_TRACE(path);
    const RenderProcess result = render(std::string("24 2 5 --table ") + path);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors.find("schemes-render: cannot write " + std::string(path)), 0u)
        << result.errors;
    std::vector<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      // (what the process wrote on its standard output and error)
      if (!entry.path().filename().string().starts_with("schemes_render_std")) {
        left.push_back(entry.path());
      }
    }
    EXPECT_EQ(left, std::vector<fs::path>{dir / "taken"});
  }
}

TEST_F(SchemesRenderSteps, RefusesBadValues) {
  for (const char* arguments :
       {"24 2 5 --steps -1", "24 2 5 --steps x", "24 2 5 --steps 2.5",
        "24 2 5 --table=", "24 2 5 --table", "24 2 5 --groups both", "24 2 5 --groups"}) {
    const RenderProcess result = render(arguments);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_EQ(result.errors.find("schemes-render: "), 0u) << arguments;
  }
}

}  // namespace
}  // namespace schemes
