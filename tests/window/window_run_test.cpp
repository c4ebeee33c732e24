// End to end: the real `schemes` in its window on an X display, driven
// by key presses, compared with the screens of schemes-render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sys/wait.h>
#include <thread>

#include "schemes_driver.h"

namespace schemes::window_test {
namespace {

// The parameters 24, 2, 5 and enough '+' keys (one taken per tracing step)
// that the remaining steps wait next to nothing.
const std::string kFastRun = "24\r2\r5\r" + std::string(14, '+');
const ClientSize kScreenSize{640, 350};
// A closed window ends the program at once: within half a second of its own
// time.
const milliseconds kCloseLimit = milliseconds(500) * kSanitizerFactor;

class WindowRun : public DisplayTest {
 protected:
  // Starts the program and waits for its window, captioned and in mode 9.
  void start() {
    ASSERT_TRUE(run_.waitForWindow());
    ASSERT_TRUE(eventually([&] { return display_.caption(run_.window()) == kTitle; }, kStartTimeout))
        << "caption: " << display_.caption(run_.window());
    ASSERT_TRUE(eventually([&] { return display_.clientSize(run_.window()) == kScreenSize; },
                           kStartTimeout));
  }

  // Runs kFastRun to the finished diagram.
  void finishFastRun() {
    ASSERT_NO_FATAL_FAILURE(start());
    const std::optional<RgbImage> finished = renderedScreen(kFastRun);
    ASSERT_TRUE(finished) << "schemes-render failed";
    ASSERT_TRUE(run_.type(kFastRun));
    ASSERT_TRUE(run_.waitForScreen(*finished, "finished_diagram"));
  }

  // Then a key: the program shows "Press any key to continue" on row 25
  // and waits there. (schemes-render takes a key from its script at each
  // of the 66 tracing steps: the 'x' comes after 52 more.)
  void reachEndPrompt() {
    ASSERT_NO_FATAL_FAILURE(finishFastRun());
    const std::optional<RgbImage> prompt = renderedScreen(kFastRun + std::string(52, ' ') + "x");
    ASSERT_TRUE(prompt) << "schemes-render failed";
    ASSERT_TRUE(run_.type("x"));
    ASSERT_TRUE(run_.waitForScreen(*prompt, "end_prompt"));
  }

  // Waits until the slot grid stands (the first pole-pair line of 24/2/5
  // at x 32 from y 30): the tracing has begun.
  ::testing::AssertionResult waitForTheGrid() {
    if (eventually(
            [&] {
              const std::optional<RgbImage> now = run_.capture();
              return now && now->at(32, 30) == 0x00AA00u;
            },
            kDrawTimeout)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the slot grid did not appear";
  }

  // Waits until the screen has changed `count` times, one change after the
  // other.
  ::testing::AssertionResult waitForChanges(int count) {
    std::optional<RgbImage> last = run_.capture();
    for (int n = 0; n < count; ++n) {
      if (!eventually(
              [&] {
                std::optional<RgbImage> now = run_.capture();
                if (!now || now == last) return false;
                last = std::move(now);
                return true;
              },
              kDrawTimeout)) {
        return ::testing::AssertionFailure() << "the screen changed only " << n << " times";
      }
    }
    return ::testing::AssertionSuccess();
  }

  // The time from the close to the end counts without the time the
  // program and the display waited for a processor held by other work.
  void expectClosedAtOnce() {
    const Ending exit = run_.closeAndWait(kExitTimeout);
    EXPECT_TRUE(exitedWithZero(exit.status)) << describeStatus(exit.status);
    EXPECT_LE(exit.ownTime(), kCloseLimit)
        << "the process ended " << exit.after.count() << " ms after the close, "
        << exit.waitingForAProcessor.count() << " ms of them waiting for a processor";
    RecordProperty("ended_ms_after_close", static_cast<int>(exit.after.count()));
    RecordProperty("of_them_waiting_for_a_processor_ms",
                   static_cast<int>(exit.waitingForAProcessor.count()));
  }

  // Resizes the window as a user does.
  bool resize(int width, int height) {
    return runToEnd("/usr/bin/xdotool",
                    {"windowsize", std::to_string(run_.window()), std::to_string(width),
                     std::to_string(height)},
                    seconds(30)) == 0;
  }

  SchemesDriver run_{display_};
};

TEST_F(WindowRun, FinishedDiagramIsThePictureOfTheHeadlessRun) {
  ASSERT_NO_FATAL_FAILURE(finishFastRun());
  EXPECT_EQ(display_.caption(run_.window()), kTitle);
  EXPECT_EQ(display_.clientSize(run_.window()), kScreenSize);
}

TEST_F(WindowRun, ResizedWindowKeepsTheProportionAndScalesSmoothly) {
  ASSERT_NO_FATAL_FAILURE(finishFastRun());
  const std::optional<RgbImage> screen = run_.capture();
  ASSERT_TRUE(screen);
  // The whole window must be on the display for a screenshot.
  ASSERT_TRUE(runToEnd("/usr/bin/xdotool", {"windowmove", std::to_string(run_.window()), "0", "0"},
                       seconds(30)) == 0);
  ASSERT_TRUE(resize(1200, 350));
  // The width changed: the height follows, 1200 / (640 / 350) truncated.
  const ClientSize corrected{1200, 656};
  ASSERT_TRUE(eventually([&] { return display_.clientSize(run_.window()) == corrected; }, kDrawTimeout))
      << "size " << display_.clientSize(run_.window()).value_or(ClientSize{}).width << " x "
      << display_.clientSize(run_.window()).value_or(ClientSize{}).height;

  const RgbImage expected = scaledBilinear(*screen, corrected.width, corrected.height);
  const std::set<std::uint32_t> screenColours(screen->pixels.begin(), screen->pixels.end());
  const std::uint32_t background = screen->at(0, 349);
  constexpr int kTolerance = 32;
  std::size_t close = 0;
  std::size_t ink = 0;
  std::size_t inkClose = 0;
  std::size_t blended = 0;
  std::optional<RgbImage> shown;
  // Polls until the scaled frame has been presented.
  eventually(
      [&] {
        shown = run_.capture();
        if (!shown || shown->width != corrected.width || shown->height != corrected.height) return false;
        close = ink = inkClose = blended = 0;
        for (std::size_t i = 0; i < shown->pixels.size(); ++i) {
          const bool near = channelDistance(shown->pixels[i], expected.pixels[i]) <= kTolerance;
          close += near ? 1 : 0;
          if (channelDistance(expected.pixels[i], background) > kTolerance) {
            ++ink;
            inkClose += near ? 1 : 0;
          }
          blended += screenColours.count(shown->pixels[i]) == 0 ? 1 : 0;
        }
        return close == shown->pixels.size();
      },
      kDrawTimeout, milliseconds(200));
  ASSERT_TRUE(shown);
  const double total = static_cast<double>(shown->pixels.size());
  // The same diagram: every pixel, and the lines and text in particular,
  // as bilinear filtering of the 640 x 350 screen gives them (a blank
  // window matches none of the ink).
  EXPECT_GE(static_cast<double>(close) / total, 0.999) << saveForInspection(*shown, "scaled");
  ASSERT_GT(ink, 10000u);
  EXPECT_GE(static_cast<double>(inkClose) / static_cast<double>(ink), 0.99);
  // Smoothly: nearest-neighbour scaling would show only the screen's own
  // colours; filtering blends them along every edge.
  EXPECT_GE(static_cast<double>(blended) / total, 0.02);

  // Then the height alone: the width follows, 400 * (640 / 350) truncated.
  ASSERT_TRUE(resize(1200, 400));
  EXPECT_TRUE(eventually([&] { return display_.clientSize(run_.window()) == ClientSize{731, 400}; },
                         kDrawTimeout));
}

TEST_F(WindowRun, ErrorDialogYesLetsTheRunFinish) {
  ASSERT_NO_FATAL_FAILURE(start());
  // Six slots: the right-margin viewport of the finish is off the screen.
  const std::string keys = "6\r1\r2\r+++";
  const std::optional<RgbImage> finished = renderedScreen(keys);
  ASSERT_TRUE(finished);
  ASSERT_TRUE(run_.type(keys));
  std::vector<WindowId> dialogs;
  ASSERT_TRUE(eventually([&] { return !(dialogs = display_.windowsNamed("Unhandled Error #5")).empty(); },
                         kDrawTimeout))
      << "no dialog captioned \"Unhandled Error #5\"";
  ASSERT_EQ(dialogs.size(), 1u);
  const WindowId dialog = dialogs[0];

  // Its text, "Line:426", "Illegal function call", "Continue?": the same
  // pixels as the dialog made for that report on its own. Both are taken
  // again until they match: a dialog just mapped may not be drawn yet.
  std::optional<RgbImage> shownDialog;
  {
    SpawnedProcess sample(ERROR_DIALOG_SAMPLE_PATH, {"5", "426", "Illegal function call"});
    WindowId sampleDialog = 0;
    ASSERT_TRUE(eventually(
        [&] {
          for (const WindowId window : display_.windowsNamed("Unhandled Error #5")) {
            if (window != dialog) sampleDialog = window;
          }
          return sampleDialog != 0;
        },
        kStartTimeout));
    std::optional<RgbImage> sampleImage;
    ASSERT_TRUE(eventually(
        [&] {
          sampleImage = display_.capture(sampleDialog);
          shownDialog = display_.capture(dialog);
          return sampleImage && shownDialog && *sampleImage == *shownDialog;
        },
        kStartTimeout))
        << "the dialog differs from the one for Error #5 at Line:426: shown "
        << (shownDialog ? saveForInspection(*shownDialog, "dialog_shown") : "(none)") << ", expected "
        << (sampleImage ? saveForInspection(*sampleImage, "dialog_expected") : "(none)");
    ASSERT_TRUE(pressKeys(display_, sampleDialog, {"Escape"}));
    EXPECT_TRUE(sample.waitForExit(kExitTimeout).has_value());
  }

  // The window stays live while the dialog waits: it still shows the run.
  ASSERT_TRUE(run_.capture());
  ASSERT_TRUE(pressKeys(display_, dialog, {"Return"}));  // Yes
  EXPECT_TRUE(eventually([&] { return display_.windowsNamed("Unhandled Error #5").empty(); }, kStartTimeout));
  EXPECT_TRUE(run_.waitForScreen(*finished, "after_yes"));
  EXPECT_TRUE(run_.process().running());
}

TEST_F(WindowRun, ErrorDialogNoEndsTheProgramWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(run_.type("6\r1\r2\r+++"));
  std::vector<WindowId> dialogs;
  ASSERT_TRUE(eventually([&] { return !(dialogs = display_.windowsNamed("Unhandled Error #5")).empty(); },
                         kDrawTimeout));
  ASSERT_TRUE(pressKeys(display_, dialogs[0], {"Escape"}));  // No
  const std::optional<int> status = run_.process().waitForExit(kExitTimeout);
  EXPECT_TRUE(exitedWithZero(status)) << describeStatus(status);
}

TEST_F(WindowRun, CloseDuringNumberEntryEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(start());
  // The headless run stops where the program first waits for a key: the
  // entry of Z with its block cursor.
  const std::optional<RgbImage> entry = renderedScreen("");
  ASSERT_TRUE(entry);
  ASSERT_TRUE(run_.waitForScreen(*entry, "number_entry"));
  expectClosedAtOnce();
}

TEST_F(WindowRun, CloseDuringATracerPauseEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(run_.type("24\r2\r5\r"));
  // The tracer pauses a second before each of its 66 steps and draws for
  // well under a millisecond: once the grid stands it is pausing.
  ASSERT_TRUE(waitForTheGrid());
  expectClosedAtOnce();
}

TEST_F(WindowRun, CloseAtTheEndPromptEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(reachEndPrompt());
  expectClosedAtOnce();
}

TEST_F(WindowRun, TheEndPromptsKeyEndsTheProgramOnItsOwn) {
  ASSERT_NO_FATAL_FAILURE(reachEndPrompt());
  ASSERT_TRUE(run_.type("y"));
  const std::optional<int> status = run_.process().waitForExit(kExitTimeout);
  EXPECT_TRUE(exitedWithZero(status)) << describeStatus(status);
}

TEST_F(WindowRun, WaitingAtTheEndPromptCostsUnderOnePercentOfACore) {
  ASSERT_NO_FATAL_FAILURE(reachEndPrompt());
  const auto before = run_.process().cpuTime();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(seconds(5));  // the span measured
  const auto after = run_.process().cpuTime();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(before && after);
  const double share =
      static_cast<double>((*after - *before).count()) /
      static_cast<double>(std::chrono::duration_cast<milliseconds>(elapsed).count());
  EXPECT_LT(share, 0.01 * kSanitizerFactor)
      << (*after - *before).count() << " ms of processor time in 5 s";
  RecordProperty("end_prompt_cpu_ms_per_5s", static_cast<int>((*after - *before).count()));
}

TEST_F(WindowRun, PauseKeyHoldsTheDrawingAndAnyKeyResumesIt) {
  ASSERT_NO_FATAL_FAILURE(start());
  // Without '+' the tracer pauses a second before each step, and each step
  // changes the screen.
  const std::string keys = "24\r2\r5\r";
  const std::optional<RgbImage> finished = renderedScreen(keys);
  ASSERT_TRUE(finished);
  ASSERT_TRUE(run_.type(keys));
  ASSERT_TRUE(waitForTheGrid());
  ASSERT_TRUE(waitForChanges(1));  // the tracing goes on
  ASSERT_TRUE(pressKeys(display_, run_.window(), {"Pause"}));
  // Held: once the screen stays as it is over two steps' worth of time, it
  // stays so for three more seconds. (A run that was not held changes it
  // every second; a busy machine can only make that later.)
  std::optional<RgbImage> held;
  ASSERT_TRUE(eventually(
      [&] {
        const std::optional<RgbImage> first = run_.capture();
        std::this_thread::sleep_for(seconds(2));
        held = run_.capture();
        return first && held && *first == *held;
      },
      kDrawTimeout))
      << "the drawing did not stop";
  std::this_thread::sleep_for(seconds(3));
  const std::optional<RgbImage> stillHeld = run_.capture();
  ASSERT_TRUE(held && stillHeld);
  EXPECT_EQ(differingPixels(*held, *stillHeld), 0u) << "the drawing went on while paused";
  EXPECT_NE(differingPixels(*held, *finished), 0u) << "the drawing had finished before the pause";
  // Any key resumes it: the next step is drawn. Then '+' keys finish the
  // tracing quickly; the picture is the one drawn without a pause.
  ASSERT_TRUE(run_.type("x"));
  ASSERT_TRUE(waitForChanges(1)) << "the drawing did not resume";
  ASSERT_TRUE(run_.type("++++++"));
  EXPECT_TRUE(run_.waitForScreen(*finished, "after_pause"));
}

TEST_F(WindowRun, TheKeyThatEndsAPauseDuringAnEntryIsNotTyped) {
  ASSERT_NO_FATAL_FAILURE(start());
  const std::optional<RgbImage> typedTwo = renderedScreen("2");
  const std::optional<RgbImage> finished = renderedScreen(kFastRun);
  ASSERT_TRUE(typedTwo && finished);
  ASSERT_TRUE(run_.type("2"));
  ASSERT_TRUE(run_.waitForScreen(*typedTwo, "entry_with_2"));
  // Pause during the entry of Z; the 7 ends the pause and is not stored, so
  // the rest of the keys make 24, 2, 5 (a stored 7 would make Z 274).
  ASSERT_TRUE(pressKeys(display_, run_.window(), {"Pause", "7"}));
  ASSERT_TRUE(run_.type(kFastRun.substr(1)));
  EXPECT_TRUE(run_.waitForScreen(*finished, "finished_without_the_7"));
}

}  // namespace
}  // namespace schemes::window_test
