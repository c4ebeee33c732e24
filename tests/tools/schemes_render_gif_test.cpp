// schemes-render --gif as a process: the animation it writes, read back with
// giflib, composed as a viewer composes it and held against the same run on
// the headless console; its options and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "tests/test_support/gif_reading.h"
#include "tests/test_support/png_reading.h"
#include "tests/test_support/render_directory.h"
#include "tests/test_support/screen_history.h"

namespace schemes {
namespace {

namespace fs = std::filesystem;

struct GifCase {
  const char* name;
  std::string arguments;  // the GIF goes to run.gif and the picture to run.png
  std::string keys;       // the keys those arguments type
  int speed = 1;
  int typingMilliseconds = 150;
  int holdMilliseconds = 5000;
  int scale = 1;
  bool loops = true;
  int hundredths = 0;  // the whole animation, worked out by hand; 0 when not
  GroupConnection groups = GroupConnection::kAlternate;  // as the arguments choose
};

void PrintTo(const GifCase& c, std::ostream* out) {
  *out << c.name;
}

std::string keys24_2_5(const std::string& more = "") {
  return valueKeys({"24", "2", "5"}) + more;
}

const GifCase kCases[] = {
    // 66 steps of 1 s, the 10 ms of the finish's first look for a key, 7
    // keys typed and the hold: 66.01 + 1.05 + 5 s.
    {"Defaults", "24 2 5", keys24_2_5(), 1, 150, 5000, 1, true, 7206},
    // The same played 8 times faster: 66.01 / 8 + 1.05 + 5 s.
    {"SpeedEight", "24 2 5 --speed 8", keys24_2_5(), 8, 150, 5000, 1, true, 1430},
    // Delays of .5, 1, .5 and then .25 s (17.75 s and 10 ms) played 8 times
    // faster, 7 keys of .1 s and a hold of 2 s.
    {"SpeedKeysAndOptions", "--keys 24\\r2\\r5\\r+-++ --speed 8 --typing .1 --hold 2 --play-once",
     keys24_2_5("+-++"), 8, 100, 2000, 1, false, 492},
    {"ScaleTwoNoHold", "24 2 5 --scale 2 --speed 16 --hold 0", keys24_2_5(), 16, 150, 0, 2, true,
     0},
    // Too few keys: the run stops at the first entry's wait, like the PNG.
    {"StopsAtTheFirstWait", "--keys 24", "24", 1, 150, 5000, 1, true, 0},
    // An error dialog answered Yes in the finish.
    {"ErrorDialog", "6 1 3 --speed 2", valueKeys({"6", "1", "3"}), 2, 150, 5000, 1, true, 0},
    // The groups aiding: the same steps, other tables.
    {"AidingGroups", "24 2 5 --groups aiding --speed 16", keys24_2_5(), 16, 150, 5000, 1, true, 0,
     GroupConnection::kAiding},
};

bool shows(const std::vector<std::uint32_t>& picture, const ShownScreen& screen, int scale) {
  return showsScreen(picture, *screen.image, screen.palette, scale);
}

class SchemesRenderGif : public RenderInDirectory, public ::testing::WithParamInterface<GifCase> {};

TEST_P(SchemesRenderGif, TheAnimationShowsTheRunFrameByFrame) {
  const GifCase& c = GetParam();
  const RenderProcess process = render(c.arguments + " --gif run.gif -o run.png");
  ASSERT_EQ(process.status, 0) << process.errors;

  // The same run here, with every screen it showed and when.
  HeadlessRun run(c.keys);
  run.chooseGroupConnection(c.groups);
  ScreenHistory history(run.console(), c.speed, c.typingMilliseconds);
  run.observe(history);
  run.run();
  history.ended(c.holdMilliseconds);
  const std::vector<ShownScreen>& shown = history.screens();

  // Each composed frame must be a screen that stood during the frame (its
  // ends are rounded to the nearest hundredth, so within 5 ms), and the
  // screens must come in the run's order.
  std::size_t match = 0;
  std::set<std::size_t> matched;
  long long start = 0;
  int frameNumber = 0;
  std::vector<std::uint32_t> last;
  const GifSummary summary = composeGifFile(dir / "run.gif", [&](const ComposedGifFrame& frame) {
    SCOPED_TRACE(::testing::Message() << "frame " << frameNumber++);
    EXPECT_GE(frame.hundredths, 2);
    EXPECT_EQ(frame.disposal, 1);
    const double from = static_cast<double>(start) * 10 - 5;
    start += frame.hundredths;
    const double to = static_cast<double>(start) * 10 + 5;
    std::size_t k = match;
    while (k < shown.size() && shown[k].start < to &&
           !(shown[k].end >= from && shows(frame.picture, shown[k], c.scale))) {
      ++k;
    }
    if (k < shown.size() && shown[k].start < to) {
      match = k;
      matched.insert(k);
    } else {
      ADD_FAILURE() << "shows no screen the run showed from " << from << " to " << to << " ms";
    }
    last = frame.picture;
  });
  ASSERT_EQ(summary.error, "");
  EXPECT_EQ(summary.width, 640 * c.scale);
  EXPECT_EQ(summary.height, 350 * c.scale);
  EXPECT_EQ(summary.loopsForEver, c.loops);

  // Every screen that stood for 3 hundredths or more has its frame.
  for (std::size_t k = 0; k < shown.size(); ++k) {
    if (shown[k].end - shown[k].start >= 30) {
      EXPECT_TRUE(matched.count(k)) << "screen " << k;
    }
  }
  // The frames add up to the run's time, typing and hold: to the nearest
  // hundredth, or 2 more when the last frame was made the shortest a GIF
  // frame may be.
  const double tolerance = c.holdMilliseconds >= 20 ? 5 : 25;
  EXPECT_NEAR(static_cast<double>(start) * 10, history.end(), tolerance);
  if (c.hundredths != 0) {
    EXPECT_EQ(start, c.hundredths);
  }

  // The last frame is the run's last screen and the PNG of the same run.
  EXPECT_TRUE(showsScreen(last, run.console().screenImage(), run.console().palette(), c.scale));
  const Picture png = readPng(dir / "run.png");
  std::vector<std::uint32_t> pngColours;
  for (std::size_t i = 0; i + 2 < png.rgb.size(); i += 3) {
    pngColours.push_back((std::uint32_t{png.rgb[i]} << 16) | (std::uint32_t{png.rgb[i + 1]} << 8) |
                         png.rgb[i + 2]);
  }
  EXPECT_TRUE(last == pngColours);
}

INSTANTIATE_TEST_SUITE_P(Runs, SchemesRenderGif, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

using SchemesRenderGifFile = RenderInDirectory;

TEST_F(SchemesRenderGifFile, SmallAndAloneWithoutOutput) {
  ASSERT_EQ(render("24 2 5 --gif scheme.gif").status, 0);
  EXPECT_LT(fs::file_size(dir / "scheme.gif"), 400u * 1024);
  EXPECT_FALSE(fs::exists(dir / "scheme.png")) << "--gif alone writes no picture";
}

TEST_F(SchemesRenderGifFile, AnUnwritablePathLeavesNoFile) {
  // A folder that does not exist, and a name taken by a folder: the second
  // fails only at the rename, after the whole GIF was written.
  const RenderProcess missing = render("24 2 5 --gif /nonexistent/dir/x.gif");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.errors,
            "schemes-render: cannot write /nonexistent/dir/x.gif: No such file or directory\n");
  fs::create_directory(dir / "taken.gif");
  const RenderProcess taken = render("24 2 5 --gif taken.gif");
  EXPECT_EQ(taken.status, 2);
  EXPECT_EQ(taken.errors, "schemes-render: cannot write taken.gif: Is a directory\n");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"taken.gif", "schemes_render_stderr.txt",
                                         "schemes_render_stdout.txt"}));
  EXPECT_TRUE(fs::is_empty(dir / "taken.gif"));
}

TEST_F(SchemesRenderGifFile, BadGifOptionsAreUsageErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"--speed 0", "--speed: expected a whole number from 1 to 64, got '0'"},
      {"--speed 65", "--speed: expected a whole number from 1 to 64, got '65'"},
      {"--speed 1.5", "--speed: expected a whole number from 1 to 64, got '1.5'"},
      {"--hold -1", "--hold: expected seconds from 0 to 3600, got '-1'"},
      {"--hold 5s", "--hold: expected seconds from 0 to 3600, got '5s'"},
      {"--hold inf", "--hold: expected seconds from 0 to 3600, got 'inf'"},
      {"--hold", "--hold: missing value"},
      {"--typing 11", "--typing: expected seconds from 0 to 10, got '11'"},
  };
  for (const auto& [options, message] : cases) {
    const RenderProcess result = render(std::string("24 2 5 --gif bad.gif ") + options);
    EXPECT_EQ(result.status, 2) << options;
    EXPECT_EQ(result.errors,
              std::string("schemes-render: ") + message + "\nTry 'schemes-render --help'.\n");
    EXPECT_FALSE(fs::exists(dir / "bad.gif")) << options;
  }
  // The GIF's options mean nothing without it.
  const RenderProcess alone = render("24 2 5 --speed 8");
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.errors.find("--speed requires --gif"), std::string::npos) << alone.errors;
}

TEST_F(SchemesRenderGifFile, HelpListsEveryOptionWithItsDefault) {
  const RenderProcess help = render("--help");
  ASSERT_EQ(help.status, 0);
  for (const char* option : {"--output", "--keys", "--on-error", "--max-errors", "--scale", "--gif",
                             "--speed", "--hold", "--typing", "--play-once", "--groups"}) {
    // Its line in the list below "Options:".
    const std::size_t list = help.output.find("\nOptions:\n");
    const std::size_t at = help.output.find(std::string(option) + ' ', list);
    ASSERT_NE(at, std::string::npos) << option;
    const std::size_t begin = help.output.rfind('\n', at) + 1;
    const std::string line = help.output.substr(begin, help.output.find('\n', at) - begin);
    EXPECT_NE(line.find("(default"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace schemes
