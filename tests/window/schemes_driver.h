// Drives the real `schemes` in its window for the end-to-end tests: starts
// it, finds its window, types keys, takes screenshots, and
// renders the expected screens with schemes-render.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "processor_waits.h"
#include "rgb_image.h"
#include "spawned_process.h"
#include "tests/test_support/sanitizer_margin.h"
#include "x11_display.h"

namespace schemes::window_test {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Generous, for a loaded machine; every wait polls and ends as soon as the
// condition holds.
inline constexpr milliseconds kStartTimeout = seconds(30);
inline constexpr milliseconds kDrawTimeout = seconds(90);
// How long a run may take to end after its window is closed before a test
// gives up on it.
inline constexpr milliseconds kExitTimeout = seconds(30);

// The window's title while the program runs.
inline constexpr const char* kTitle = "SCHEMES: LAP, SINGLE LAYER, SHORT PITCH WINDING";

// Whether a wait status is that of a process that exited with status 0.
bool exitedWithZero(const std::optional<int>& status);
// A wait status in words, for a failure message.
std::string describeStatus(const std::optional<int>& status);

// The program the tests start: $SCHEMES_UNDER_TEST when set (the installed
// program, for the package's test), otherwise the build's own.
std::string schemesUnderTest();

// Polls the condition every `interval` until it holds or the time is up.
bool eventually(const std::function<bool()>& condition, milliseconds timeout,
                milliseconds interval = milliseconds(40));

// Presses keys (X key names such as "2", "plus", "Return", "Pause") in a
// window, whether or not it has the focus.
::testing::AssertionResult pressKeys(X11Display& display, WindowId window,
                                     const std::vector<std::string>& keyNames);

// The key names that type this text: digits, letters, '+', '-', '.' and
// '\r' for Enter.
std::vector<std::string> keyNamesFor(const std::string& text);

// The screen schemes-render draws for these keys (the finished diagram, or
// the screen where the program first waited for a key it was not given),
// with any further options of its own (such as "--groups", "aiding").
std::optional<RgbImage> renderedScreen(const std::string& keys,
                                       const std::vector<std::string>& options = {});

// Saves a picture for looking at a failure; returns where.
std::string saveForInspection(const RgbImage& image, const std::string& name);

// A test that drives windows: skipped when there is no display.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  X11Display display_;
};

// One run of schemes in its window. Every run ends by its own exit: when
// the driver goes, a program still running is closed as a user closes it,
// and the run must have ended with status 0 and nothing on its standard
// error (where a sanitizer reports). Only a program that does not end then
// is killed, as a failure.
class SchemesDriver {
 public:
  // Starts schemes with these arguments.
  explicit SchemesDriver(X11Display& display, const std::vector<std::string>& arguments = {});
  ~SchemesDriver();
  SchemesDriver(const SchemesDriver&) = delete;
  SchemesDriver& operator=(const SchemesDriver&) = delete;

  // Waits until the program's window is mapped.
  ::testing::AssertionResult waitForWindow();
  WindowId window() const { return window_; }
  SpawnedProcess& process() { return process_; }

  ::testing::AssertionResult type(const std::string& text);
  std::optional<RgbImage> capture() { return display_.capture(window_); }
  // Waits until the window shows exactly this picture.
  ::testing::AssertionResult waitForScreen(const RgbImage& expected, const std::string& name,
                                           milliseconds timeout = kDrawTimeout);
  // Asks the window to close as a user does and waits for the process to
  // end; `after` counts from the moment the server passed the close on.
  Ending closeAndWait(milliseconds timeout);
  // What the program wrote to its standard error so far.
  std::string errors() const;

 private:
  void expectItsOwnExit();

  X11Display& display_;
  std::string errorFile_;
  SpawnedProcess process_;
  WindowId window_ = 0;
};

}  // namespace schemes::window_test
