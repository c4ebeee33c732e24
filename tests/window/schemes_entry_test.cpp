// The program as a command: its options, its usage errors, and how it ends
// when there is no display. No display is needed: each case sets its own environment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "schemes_driver.h"
#include "schemes_version.h"

namespace schemes::window_test {
namespace {

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// A terminal without a desktop session, and no video driver named.
const Environment kNoDisplay{{"DISPLAY", std::nullopt},
                             {"WAYLAND_DISPLAY", std::nullopt},
                             {"SDL_VIDEODRIVER", std::nullopt}};
const std::string kUsageLines =
    "Usage: schemes [Z P Y1] [--speed N] [--palette light|standard]\n"
    "               [--groups alternate|aiding]\n"
    "  or:  schemes --help | --version\n";

struct Ended {
  std::optional<int> status;  // the exit status; nullopt if it did not exit in time
  std::string output;
  std::string errors;
  // From the start to the end, without the time it waited for a processor
  // held by other work.
  milliseconds took{};
};

std::string contentsOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

Ended runSchemes(const std::vector<std::string>& arguments, const Environment& environment) {
  static int counter = 0;
  const std::string stem = ::testing::TempDir() + "schemes_entry_" + std::to_string(getpid()) +
                           "_" + std::to_string(++counter);
  const SpawnOptions options{stem + "_out.txt", stem + "_err.txt", environment};
  Ended ended;
  const auto start = std::chrono::steady_clock::now();
  {
    SpawnedProcess process(schemesUnderTest(), arguments, options);
    ProcessorWaits waits(process.pid(), std::nullopt);
    const Ending ending = waitForTheEnd(process, waits, start, seconds(20));
    ended.took = ending.ownTime();
    if (ending.status && WIFEXITED(*ending.status)) ended.status = WEXITSTATUS(*ending.status);
  }
  ended.output = contentsOf(options.outputFile);
  ended.errors = contentsOf(options.errorFile);
  std::remove(options.outputFile.c_str());
  std::remove(options.errorFile.c_str());
  return ended;
}

TEST(SchemesOptions, VersionAndHelpPrintAndEndWithoutAWindow) {
  // Without a display: opening a window would end with status 1.
  const Ended version = runSchemes({"--version"}, kNoDisplay);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "schemes " + std::string(kVersion) + "\n");
  EXPECT_EQ(version.errors, "");

  const Ended help = runSchemes({"--help"}, kNoDisplay);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with(kUsageLines)) << help.output;
  EXPECT_NE(help.output.find("--palette NAME"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("--groups NAME"), std::string::npos) << help.output;
  EXPECT_EQ(help.errors, "");
}

struct UsageErrorCase {
  std::vector<std::string> arguments;
  std::string says;  // part of the message
};

void PrintTo(const UsageErrorCase& c, std::ostream* os) {
  for (const std::string& argument : c.arguments) *os << "'" << argument << "' ";
}

class SchemesUsageError : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(SchemesUsageError, ShortUsageOnStandardErrorAndStatusTwo) {
  const Ended ended = runSchemes(GetParam().arguments, kNoDisplay);
  EXPECT_EQ(ended.status, 2);
  EXPECT_EQ(ended.output, "");
  EXPECT_TRUE(ended.errors.starts_with("schemes: ")) << ended.errors;
  EXPECT_NE(ended.errors.find(GetParam().says), std::string::npos) << ended.errors;
  EXPECT_TRUE(ended.errors.ends_with("\n" + kUsageLines)) << ended.errors;
}

// A value that cannot be typed is refused before any window opens.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SchemesUsageError,
    ::testing::Values(UsageErrorCase{{"--verbose"}, "unknown option '--verbose'"},
                      UsageErrorCase{{""}, "got 1"}, UsageErrorCase{{"24", "2"}, "got 2"},
                      UsageErrorCase{{"24", "2", "12345678901234567"}, "Y1: '12345678901234567'"},
                      UsageErrorCase{{"24", "\t2", "5"}, "P: holds a character"},
                      UsageErrorCase{{"24", "2", "5", "--speed", "7"}, "--speed"},
                      UsageErrorCase{{"--palette", "dark"}, "--palette"},
                      UsageErrorCase{{"--groups", "both"}, "--groups"}));

struct NoDisplayCase {
  const char* what;
  Environment environment;
  std::string reason;  // what the message says went wrong
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) {
  *os << c.what;
}

class SchemesWithoutADisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(SchemesWithoutADisplay, SaysSoInOneLineAndEndsWithStatusOneWithinTwoSeconds) {
  const Ended ended = runSchemes({}, GetParam().environment);
  EXPECT_EQ(ended.status, 1);
  EXPECT_LE(ended.took, seconds(2) * kSanitizerFactor);
  EXPECT_EQ(ended.output, "");
  EXPECT_EQ(ended.errors,
            "schemes: no display could be opened (" + GetParam().reason +
                "): start Schemes in a desktop session, or draw the scheme as a PNG picture with "
                "schemes-render\n");
}

INSTANTIATE_TEST_SUITE_P(Displays, SchemesWithoutADisplay,
                         ::testing::Values(NoDisplayCase{"no DISPLAY", kNoDisplay,
                                                         "DISPLAY is not set"},
                                           NoDisplayCase{"a DISPLAY with no server",
                                                         {{"DISPLAY", ":99999"},
                                                          {"WAYLAND_DISPLAY", std::nullopt},
                                                          {"SDL_VIDEODRIVER", std::nullopt}},
                                                         "cannot connect to DISPLAY=:99999"}));

// Whether the process has a handler of its own for the signal (the
// SigCgt mask of /proc/PID/status).
bool catchesSignal(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigCgt:")) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return ((mask >> (signal - 1)) & 1u) != 0;
    }
  }
  return false;
}

int threadsOf(pid_t pid) {
  std::error_code error;
  int count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    (void)entry;
    ++count;
  }
  return count;
}

TEST(SchemesVideoDriver, ADriverThatShowsNothingIsUsedWhenTheUserNamesIt) {
  Environment environment = kNoDisplay;
  environment.back().second = "offscreen";
  const std::string errors = ::testing::TempDir() + "schemes_offscreen_err.txt";
  SpawnedProcess process(schemesUnderTest(), {}, SpawnOptions{{}, errors, environment});
  ASSERT_TRUE(process.started());
  // It opened its (invisible) window: the video system takes over SIGTERM,
  // and the program's own thread runs beside the window's.
  ASSERT_TRUE(eventually(
      [&] {
        return !process.running() ||
               (catchesSignal(process.pid(), SIGTERM) && threadsOf(process.pid()) >= 2);
      },
      kStartTimeout));
  ASSERT_TRUE(process.running()) << contentsOf(errors);
  // Asked to end as a desktop session asks at logout, it ends as a closed
  // window does: status 0, nothing on its standard error.
  ::kill(process.pid(), SIGTERM);
  const std::optional<int> status = process.waitForExit(seconds(30));
  EXPECT_TRUE(exitedWithZero(status)) << describeStatus(status);
  EXPECT_EQ(contentsOf(errors), "");
  std::remove(errors.c_str());
}

}  // namespace
}  // namespace schemes::window_test
