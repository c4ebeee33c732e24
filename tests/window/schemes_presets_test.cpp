// The window with values, speed keys and palette from the command line: the
// program types them for the user, and no key is typed by the test until the
// diagram is finished.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "console/light_palette.h"
#include "schemes_driver.h"

namespace schemes::window_test {
namespace {

// What schemes types for `24 2 5 --speed 6`: with six '+' the tracing
// takes about two seconds instead of 66.
const std::string kPresetKeys = "24\r2\r5\r++++++";
const std::vector<std::string> kPresetArguments{"24", "2", "5", "--speed", "6"};
// A run that did not read the speed keys pauses a second before each of its
// 66 tracing steps: however idle the machine, its diagram is finished no
// sooner than 66 s after the program started. The bound stays below that;
// what lies between it and the two seconds of a run with the keys is margin
// for a busy machine and a sanitizer.
constexpr milliseconds kFastDrawing = seconds(60);

using Clock = std::chrono::steady_clock;

class SchemesPresets : public DisplayTest {
 protected:
  // Waits for the finished diagram, drawn within kFastDrawing of `started`
  // (taken before the program was started), then ends the run with the
  // user's own keys: one for the end prompt, one to end.
  void expectDrawnAndEndedByTheUser(SchemesDriver& run, Clock::time_point started,
                                    const RgbImage& expected, const std::string& name) {
    const auto left =
        std::chrono::duration_cast<milliseconds>(started + kFastDrawing - Clock::now());
    ASSERT_TRUE(run.waitForScreen(expected, name, left));
    ASSERT_TRUE(run.type("x"));
    ASSERT_TRUE(eventually(
        [&] {
          const std::optional<RgbImage> now = run.capture();
          return now && !(*now == expected);
        },
        kDrawTimeout))
        << "the end prompt did not appear";
    ASSERT_TRUE(run.type("x"));
    const std::optional<int> status = run.process().waitForExit(kExitTimeout);
    ASSERT_TRUE(status) << "schemes did not end at the end prompt's key";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
  }
};

TEST_F(SchemesPresets, TheValuesAndSpeedKeysAreTypedForTheUser) {
  const std::optional<RgbImage> finished = renderedScreen(kPresetKeys);
  ASSERT_TRUE(finished) << "schemes-render failed";
  const Clock::time_point started = Clock::now();
  SchemesDriver run(display_, kPresetArguments);
  ASSERT_TRUE(run.waitForWindow());
  expectDrawnAndEndedByTheUser(run, started, *finished, "preset_diagram");
}

// 57 keys, almost four buffers full: the window feeds them as the program
// takes them (the entries refuse the digits beyond single precision, as
// they would from a user).
TEST_F(SchemesPresets, ALongPresetIsTypedWhole) {
  const std::vector<std::string> values{"24.0000000000000", "2.00000000000000", "5.00000000000000"};
  const std::optional<RgbImage> finished =
      renderedScreen(values[0] + '\r' + values[1] + '\r' + values[2] + "\r++++++");
  ASSERT_TRUE(finished) << "schemes-render failed";
  const Clock::time_point started = Clock::now();
  SchemesDriver run(display_, {values[0], values[1], values[2], "--speed", "6"});
  ASSERT_TRUE(run.waitForWindow());
  expectDrawnAndEndedByTheUser(run, started, *finished, "long_preset_diagram");
}

// Without values the speed keys wait for the user's entries: typed at once,
// the Z entry would have refused them and the tracing would take 66 s.
TEST_F(SchemesPresets, SpeedKeysAloneComeAfterTheUsersEntries) {
  const std::optional<RgbImage> finished = renderedScreen(kPresetKeys);
  ASSERT_TRUE(finished) << "schemes-render failed";
  const Clock::time_point started = Clock::now();
  SchemesDriver run(display_, {"--speed", "6"});
  ASSERT_TRUE(run.waitForWindow());
  // Typed once the program has set up its screen: before, the window may
  // not take text yet.
  ASSERT_TRUE(eventually(
      [&] {
        return display_.caption(run.window()) == kTitle &&
               display_.clientSize(run.window()) == ClientSize{640, 350};
      },
      kStartTimeout));
  ASSERT_TRUE(run.type("24\r2\r5\r"));
  expectDrawnAndEndedByTheUser(run, started, *finished, "speed_alone_diagram");
}

// The window joins the coil groups as the command line asks, as
// schemes-render does: the picture of the aiding connection, which differs
// from the default one.
TEST_F(SchemesPresets, TheGroupsAreJoinedAsAsked) {
  const std::optional<RgbImage> aiding = renderedScreen(kPresetKeys, {"--groups", "aiding"});
  const std::optional<RgbImage> alternate = renderedScreen(kPresetKeys);
  ASSERT_TRUE(aiding && alternate) << "schemes-render failed";
  ASSERT_FALSE(*aiding == *alternate);
  std::vector<std::string> arguments = kPresetArguments;
  arguments.insert(arguments.end(), {"--groups", "aiding"});
  const Clock::time_point started = Clock::now();
  SchemesDriver run(display_, arguments);
  ASSERT_TRUE(run.waitForWindow());
  expectDrawnAndEndedByTheUser(run, started, *aiding, "preset_diagram_aiding");
}

TEST_F(SchemesPresets, TheLightPaletteShowsEachColourAsItsCounterpart) {
  std::optional<RgbImage> light = renderedScreen(kPresetKeys);
  ASSERT_TRUE(light) << "schemes-render failed";
  for (std::uint32_t& pixel : light->pixels) pixel = lightCounterpart(pixel);
  std::vector<std::string> arguments = kPresetArguments;
  arguments.insert(arguments.end(), {"--palette", "light"});
  const Clock::time_point started = Clock::now();
  SchemesDriver run(display_, arguments);
  ASSERT_TRUE(run.waitForWindow());
  expectDrawnAndEndedByTheUser(run, started, *light, "preset_diagram_light");
}

}  // namespace
}  // namespace schemes::window_test
