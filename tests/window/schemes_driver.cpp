/*
 * Runs the schemes program as a process of its own on an X11 display, types into its window,
 * compares screenshots with pictures from the separate renderer and checks how the program ends. A
 * driver starts the process when it is made; waitForWindow then has to find the window before
 * keys, screenshots or a close can go to it. Waiting is done by polling with a deadline. The
 * destructor closes a program that still runs and reports a bad exit or output on standard error
 * as a test failure.
 */
#include "schemes_driver.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace schemes::window_test {

namespace {

const milliseconds kToolTimeout = seconds(30);

// The process id keeps test processes that run side by side apart, the counter the calls within
// one process.
std::string uniquePath(const std::string& name) {
  static int counter = 0;
  return ::testing::TempDir() + "schemes_window_" + std::to_string(getpid()) + "_" +
         std::to_string(++counter) + "_" + name;
}

// schemes-render's --keys text: \r for Enter, \\ for a backslash.
std::string escapedKeys(const std::string& keys) {
  std::string escaped;
  for (const char c : keys) {
    if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\\') {
      // Doubled so that a backslash among the keys is not read as the start of an escape: a
      // backslash followed by the letter r stays two keys, not Enter.
      escaped += "\\\\";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string schemesUnderTest() {
  const char* installed = std::getenv("SCHEMES_UNDER_TEST");
  // A variable that is set but empty counts as not set.
  return installed != nullptr && *installed != '\0' ? installed : SCHEMES_PATH;
}

bool eventually(const std::function<bool()>& condition, milliseconds timeout, milliseconds interval) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition is tested before the deadline, so it is tried at least once even with a
    // timeout of zero, and once more after the last sleep. The call can therefore last longer than
    // the timeout, by up to an interval and the time of the condition itself.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

::testing::AssertionResult pressKeys(X11Display& display, WindowId window,
                                     const std::vector<std::string>& keyNames) {
  if (display.pressKeys(window, keyNames)) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure() << "not keys of the keyboard:";
  for (const std::string& name : keyNames) failure << " '" << name << "'";
  return failure;
}

// Letters and digits serve as their own key names; the characters listed here need a word. "2.5\r"
// becomes "2", "period", "5", "Return".
std::vector<std::string> keyNamesFor(const std::string& text) {
  std::vector<std::string> names;
  for (const char c : text) {
    switch (c) {
      case '\r': names.emplace_back("Return"); break;
      case '+': names.emplace_back("plus"); break;
      case '-': names.emplace_back("minus"); break;
      case '.': names.emplace_back("period"); break;
      default: names.emplace_back(1, c); break;
    }
  }
  return names;
}

std::optional<RgbImage> renderedScreen(const std::string& keys,
                                       const std::vector<std::string>& options) {
  const std::string output = uniquePath("render.png");
  std::vector<std::string> arguments{"--keys=" + escapedKeys(keys), "-o", output};
  arguments.insert(arguments.end(), options.begin(), options.end());
  const std::optional<int> status = runToEnd(SCHEMES_RENDER_PATH, arguments, kToolTimeout);
  // This is a wait status, not an exit code, but it is zero just when the program exited normally
  // with 0.
  if (!status || *status != 0) return std::nullopt;
  std::optional<RgbImage> image = readPng(output);
  std::remove(output.c_str());
  return image;
}

std::string saveForInspection(const RgbImage& image, const std::string& name) {
  const std::string path = uniquePath(name + ".png");
  return writePng(path, image) ? path : "(could not be saved)";
}

// A process that still runs or was killed by a signal counts as a failure too, as WEXITSTATUS has
// a meaning only after WIFEXITED.
bool exitedWithZero(const std::optional<int>& status) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

std::string describeStatus(const std::optional<int>& status) {
  if (!status) return "still running";
  if (WIFEXITED(*status)) return "exit status " + std::to_string(WEXITSTATUS(*status));
  if (WIFSIGNALED(*status)) return "killed by signal " + std::to_string(WTERMSIG(*status));
  return "wait status " + std::to_string(*status);
}

void DisplayTest::SetUp() {
  if (std::getenv("DISPLAY") == nullptr) {
    // GTEST_SKIP returns from SetUp, so the connection is demanded only where a display is named.
    GTEST_SKIP() << "No display (DISPLAY is not set): the window's end-to-end tests need one; "
                    "scripts/test.sh starts a virtual one.";
  }
  ASSERT_TRUE(display_.connected()) << "cannot connect to the display " << std::getenv("DISPLAY");
}

// process_ is given the path in errorFile_, so errorFile_ has to be declared before it in the
// class: members are initialised in the order of declaration.
SchemesDriver::SchemesDriver(X11Display& display, const std::vector<std::string>& arguments)
    : display_(display),
      errorFile_(uniquePath("schemes_stderr.txt")),
      process_(schemesUnderTest(), arguments, errorFile_) {}

// The exit is checked here, so every test that makes a driver gets the check when the driver goes
// out of scope. The error file is removed last because the check reads it.
SchemesDriver::~SchemesDriver() {
  if (process_.started() && !::testing::Test::IsSkipped()) expectItsOwnExit();
  std::remove(errorFile_.c_str());
}

void SchemesDriver::expectItsOwnExit() {
  if (process_.running()) {
    // Zero stands for no window: waitForWindow was not called or found none.
    if (window_ == 0) {
      ADD_FAILURE() << "schemes runs without a window that could be closed";
      return;  // the process is killed
    }
    if (!closeAndWait(kExitTimeout).status) {
      ADD_FAILURE() << "schemes did not end after its window was closed";
      return;
    }
  }
  // By now the process has ended, so no time is allowed for waiting. After closeAndWait this asks
  // for the status a second time, so waitForExit has to be able to give it again.
  const std::optional<int> status = process_.waitForExit(milliseconds(0));
  EXPECT_TRUE(exitedWithZero(status)) << "schemes: " << describeStatus(status);
  EXPECT_EQ(errors(), "") << "schemes' standard error";
}

std::string SchemesDriver::errors() const {
  std::ifstream file(errorFile_);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

::testing::AssertionResult SchemesDriver::waitForWindow() {
  if (!process_.started()) {
    return ::testing::AssertionFailure() << "cannot start " << schemesUnderTest();
  }
  const bool found = eventually(
      [&] {
        if (const std::optional<WindowId> window = display_.windowOfProcess(process_.pid())) {
          window_ = *window;
          return true;
        }
        // An ended process also stops the polling, so a program that fails at its start is
        // reported at once and not after the whole timeout. window_ is still 0 then, which the
        // check below tells apart from success.
        return !process_.running();
      },
      kStartTimeout);
  if (!found || window_ == 0) {
    return ::testing::AssertionFailure() << "no window of schemes appeared"
                                         << (process_.running() ? "" : " (it ended)");
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SchemesDriver::type(const std::string& text) {
  return pressKeys(display_, window_, keyNamesFor(text));
}

::testing::AssertionResult SchemesDriver::waitForScreen(const RgbImage& expected,
                                                        const std::string& name,
                                                        milliseconds timeout) {
  // Kept outside the condition so that the failure message can describe and save the last picture
  // captured.
  std::optional<RgbImage> last;
  if (eventually(
          [&] {
            last = capture();
            // Every pixel and the size have to match; the poll goes on through pictures that are
            // only partly drawn.
            return last && *last == expected;
          },
          timeout, milliseconds(100))) {
    return ::testing::AssertionSuccess();
  }
  if (!last) return ::testing::AssertionFailure() << "no screenshot of the window for " << name;
  return ::testing::AssertionFailure()
         << name << ": " << differingPixels(*last, expected) << " pixels differ ("
         << last->width << " x " << last->height << " shown); window: "
         << saveForInspection(*last, name + "_shown")
         << ", expected: " << saveForInspection(expected, name + "_expected");
}

Ending SchemesDriver::closeAndWait(milliseconds timeout) {
  // Made before the close is requested, because its constructor takes the first look: waits caused
  // by the close then count from a figure taken ahead of it.
  ProcessorWaits waits(process_.pid(), display_.serverProcess());
  display_.requestClose(window_);
  return waitForTheEnd(process_, waits, std::chrono::steady_clock::now(), timeout);
}

}  // namespace schemes::window_test
