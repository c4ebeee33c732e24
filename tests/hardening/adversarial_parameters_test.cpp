// Whole runs with hostile parameters, typed as schemes-render types them:
// every run ends by itself within 2 s of processor time, goes through to
// its final wait or ends at the dialog that the error bound answers End,
// and reports only the errors the program can meet (5, 6, 9) at steps it
// really passed. The bound counts processor time, not wall-clock time, so
// that other work on a busy machine does not count against the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "tests/test_support/number_entry_rule.h"
#include "tests/test_support/processor_time.h"
#include "tests/test_support/render_process.h"
#include "tests/test_support/sanitizer_margin.h"


namespace schemes {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every run ends by itself within 2 s of processor time (longer under a
// sanitizer), schemes-render's process start included.
constexpr auto kRunLimit = std::chrono::seconds(2) * kSanitizerFactor;
// A run that waits for something that never comes takes no processor
// time: it is stopped after this much wall-clock time.
constexpr auto kHangLimit = std::chrono::seconds(60) * kSanitizerFactor;
// Dialogs answered Yes before the next one is answered End.
constexpr int kMaxErrors = 100;
constexpr int kRandomCases = 3000;
constexpr std::uint32_t kAdversarialSeed = 0x5c4e3e5;

struct Parameters {
  std::string slots;
  std::string polePairs;
  std::string coilPitch;
};

std::ostream& operator<<(std::ostream& out, const Parameters& p) {
  return out << "Z=" << p.slots << " p'=" << p.polePairs << " y1=" << p.coilPitch;
}

// What the entry keeps of a text typed key by key: a key stays only while
// the text stays valid.
std::string typeText(const std::string& keys) {
  std::string typed;
  for (const char key : keys) {
    if (entry_rule::accepts(typed + key)) typed += key;
  }
  return typed;
}

bool typesWhole(const std::string& text) {
  return typeText(text) == text;
}

// The errors the program can meet, with their messages.
struct KnownError {
  int number;
  std::string_view message;
};
constexpr KnownError kKnownErrors[] = {
    {5, "Illegal function call"}, {6, "Overflow"}, {9, "Subscript out of range"}};

bool isKnownError(const ErrorReport& e) {
  return std::any_of(std::begin(kKnownErrors), std::end(kKnownErrors), [&](const KnownError& k) {
    return e.number == k.number && e.message == k.message;
  });
}

// "Unhandled Error #N, Line:S, MESSAGE" for a known error and a step 1..439.
bool isDialogLine(std::string_view line) {
  for (const KnownError& k : kKnownErrors) {
    const std::string head = "Unhandled Error #" + std::to_string(k.number) + ", Line:";
    const std::string tail = ", " + std::string(k.message);
    if (!line.starts_with(head) || !line.ends_with(tail)) continue;
    const std::string_view step = line.substr(head.size(), line.size() - head.size() - tail.size());
    int value = 0;
    const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), value);
    return error == std::errc{} && end == step.data() + step.size() && step.front() != '0' &&
           value >= 1 && value <= 439;
  }
  return false;
}

std::string describe(const ErrorReport& e) {
  return "Unhandled Error #" + std::to_string(e.number) + ", Line:" + std::to_string(e.step) +
         ", " + e.message;
}

// Stops a run that is still going after kRunLimit of its thread's processor
// time, or kHangLimit of wall-clock time, the way a closed window does (the
// console's window side may be called from another thread), so that a run
// that does not end by itself fails its case instead of hanging the test.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  // Called on the thread that runs the program.
  void begin(Console& console) {
    const std::lock_guard lock(mutex_);
    console_ = &console;
    start_ = Clock::now();
    runClock_ = threadProcessorClock();
    runStart_ = processorTimeOf(runClock_);
    fired_ = false;
  }
  // Whether the run had to be stopped.
  bool end() {
    const std::lock_guard lock(mutex_);
    console_ = nullptr;
    return fired_;
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      wake_.wait_for(lock, std::chrono::milliseconds(20));
      if (console_ != nullptr && !fired_ &&
          (processorTimeOf(runClock_) - runStart_ > kRunLimit || Clock::now() - start_ > kHangLimit)) {
        console_->windowClosed();
        fired_ = true;
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  Console* console_ = nullptr;
  Clock::time_point start_;
  clockid_t runClock_{};
  std::chrono::nanoseconds runStart_{};
  bool fired_ = false;
  bool done_ = false;
  std::thread thread_;
};

template <typename Duration>
double milliseconds(Duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct RunResult {
  std::vector<ErrorReport> errors;
  std::chrono::nanoseconds time{};  // processor time
  std::string problem;  // empty when every check held
};

// Runs the program for the parameters through schemes-render's code path and
// checks how it went.
RunResult runChecked(const Parameters& p, Watchdog& watchdog) {
  HeadlessRun run(valueKeys({p.slots, p.polePairs, p.coilPitch}),
                  HeadlessOptions{DialogAnswer::kContinue, kMaxErrors, nullptr});
  RunResult result;
  auto fail = [&](const std::string& what) {
    if (result.problem.empty()) result.problem = what;
  };

  // A dialog is shown by the hook of the step just observed, so the last
  // step seen before a report must be the step it names.
  int lastStep = 0;
  std::size_t reportsChecked = 0;
  auto checkNewReports = [&] {
    for (; reportsChecked < run.errors().size(); ++reportsChecked) {
      const ErrorReport& e = run.errors()[reportsChecked];
      if (!isKnownError(e)) fail("unexpected error: " + describe(e));
      if (e.step < 1 || e.step > 439) fail("error at a step that does not exist: " + describe(e));
      if (e.step != lastStep) {
        fail(describe(e) + " reported after step " + std::to_string(lastStep));
      }
    }
  };
  run.onStep([&](int step, const Run&) {
    checkNewReports();
    if (step < 1 || step > 439) fail("step " + std::to_string(step) + " passed to the hook");
    lastStep = step;
  });

  watchdog.begin(run.console());
  const std::chrono::nanoseconds start = threadProcessorTime();
  run.run();
  result.time = threadProcessorTime() - start;
  if (watchdog.end())
    fail("still running after the time limit; stopped at step " + std::to_string(lastStep));
  if (result.time > kRunLimit) {
    fail("took " + std::to_string(milliseconds(result.time)) + " ms of processor time");
  }
  checkNewReports();
  result.errors = run.errors();

  if (!run.console().ended()) fail("the program did not end");
  const auto reports = static_cast<int>(run.errors().size());
  if (reports > kMaxErrors + 1) fail(std::to_string(reports) + " dialogs, more than the bound");
  // Either the dialog after the bound ended the run, or it went through to
  // the key wait after the drawing, where the script ran out of keys.
  const bool endedByDialog = reports == kMaxErrors + 1;
  const bool reachedFinalWait = run.host().starved() && lastStep == 438;
  if (!endedByDialog && !reachedFinalWait) {
    fail("ended at step " + std::to_string(lastStep) + " after " + std::to_string(reports) +
         " dialogs");
  }

  // The values the program worked with are those typed.
  const WindingModel& m = run.program().m;
  if (!entry_rule::isValueOf(typeText(p.slots), m.slotCount) ||
      !entry_rule::isValueOf(typeText(p.polePairs), m.polePairs) ||
      !entry_rule::isValueOf(typeText(p.coilPitch), m.coilPitchInput)) {
    fail("the typed values did not arrive");
  }
  return result;
}

// The hostile inputs, each a text the entry takes whole.
const Parameters kHostileInputs[] = {
    // Slot counts: zero (every division by Z or Z/2 gives an infinity),
    // negative, fractional, odd, tiny, and beyond the 1001 table entries.
    {"0", "2", "5"},
    {"-0", "2", "5"},  // negative zero: the widths become minus infinity
    {"-24", "2", "5"},
    {"-1E38", "2", "5"},
    {"24.5", "2", "5"},
    {".5", "1", "1"},
    {"25", "2", "5"},
    {"7", "1", "3"},
    {"1", "1", "1"},
    {"3", "1", "1"},
    {"49", "2", "5"},
    {"50", "2", "5"},
    {"1000", "2", "5"},
    {"1001", "2", "5"},
    {"1002", "2", "5"},
    {"5000", "2", "5"},
    {"1E38", "2", "5"},
    {"3.402823E38", "1", "1"},
    {"1.401298E-45", "2", "5"},
    {"-1.401298E-45", "2", "5"},
    // Pole pairs: zero, negative, fractional, more than 2Z, extreme.
    {"24", "0", "5"},
    {"24", "-2", "5"},
    {"24", "-1E38", "5"},
    {"24", "0.5", "5"},
    {"24", "2.7", "5"},
    {"24", "49", "5"},
    {"24", "1000", "5"},
    {"1000", "2000", "5"},
    // The most pole pairs the error bound lets through: with Z = 999 the
    // first bus loop fails for about p'/2Z passes, so about 2Z x kMaxErrors
    // pole-pair lines are drawn before the dialogs run out.
    {"999", std::to_string(2 * 999 * kMaxErrors - 1), "5"},
    {"24", "1E38", "5"},
    {"24", "1.401298E-45", "5"},
    // Coil pitch: zero, negative, fractional, huge, tiny.
    {"24", "2", "0"},
    {"24", "2", "-5"},
    {"24", "2", "2.5"},
    {"24", "2", "1E38"},
    {"24", "2", "3.402823E38"},
    {"24", "2", "-3.402823E38"},
    {"24", "2", "1.401298E-45"},
    // Derived values that are not a number or infinite: 0/0, x/0, an
    // overflowing quotient, infinity times zero.
    {"0", "0", "0"},
    {"0", "0", "5"},
    {"24", "0", "0"},
    {"3.402823E38", "1.401298E-45", "5"},
    {"1.401298E-45", "3.402823E38", "5"},
    {"3.402823E38", "3.402823E38", "3.402823E38"},
    {"-3.402823E38", "1.401298E-45", "-3.402823E38"},
    // What an entry takes without being a finished number.
    {"-", ".", "-."},
    {"1E", "2E-", "5e+"},
    {"\"24\"", "\"2", "\"\""},
};

// Runs schemes-render with the three values as its arguments.
RenderProcess renderProcess(const Parameters& p, const fs::path& dir) {
  return runSchemesRender({p.slots, p.polePairs, p.coilPitch, "--max-errors",
                           std::to_string(kMaxErrors), "-o", (dir / "scheme.png").string()},
                          dir);
}

TEST(AdversarialParameters, HostileInputsEndCleanlyInProcessAndAsSchemesRender) {
  const fs::path dir =
      fs::temp_directory_path() / ("schemes_adversarial_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  Watchdog watchdog;
  int cases = 0;
  std::chrono::nanoseconds longestRun{};
  std::chrono::microseconds longestProcess{};
  for (const Parameters& p : kHostileInputs) {
    SCOPED_TRACE(::testing::Message() << p);
    ASSERT_TRUE(typesWhole(p.slots) && typesWhole(p.polePairs) && typesWhole(p.coilPitch))
        << "the entry would not take this input whole";
    const RunResult run = runChecked(p, watchdog);
    EXPECT_EQ(run.problem, "");
    longestRun = std::max(longestRun, run.time);

    const RenderProcess process = renderProcess(p, dir);
    longestProcess = std::max(longestProcess, process.processorTime);
    EXPECT_EQ(process.status, 0);
    EXPECT_LE(process.processorTime, kRunLimit);
    std::istringstream lines(process.errors);
    std::size_t index = 0;
    for (std::string line; std::getline(lines, line); ++index) {
      EXPECT_TRUE(isDialogLine(line)) << line;
      // The process reports what the same run reported in this test.
      if (index < run.errors.size()) {
        EXPECT_EQ(line, describe(run.errors[index]));
      }
    }
    EXPECT_EQ(index, run.errors.size());
    ++cases;
  }
  fs::remove_all(dir);
  RecordProperty("cases", cases);
  std::cout << "[ hardening ] " << cases
            << " hostile inputs, each run in process and as schemes-render"
            << "; processor time of the slowest run " << milliseconds(longestRun)
            << " ms, of the slowest process " << milliseconds(longestProcess) << " ms\n";
}

// A text the entry takes whole: mostly small whole numbers, then larger
// ones, fractions, huge and tiny values, negatives and raw key mixes.
std::string randomText(std::mt19937& rng) {
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  auto digits = [&](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + uniform(0, 9));
    return s;
  };
  std::string text;
  const int kind = uniform(0, 99);
  if (kind < 50) {
    text = std::to_string(uniform(0, 60));
  } else if (kind < 62) {
    text = std::to_string(uniform(0, 6000));
  } else if (kind < 74) {
    text = (uniform(0, 2) == 0 ? "" : std::to_string(uniform(0, 99))) + "." + digits(uniform(1, 4));
  } else if (kind < 82) {
    text = std::to_string(uniform(1, 9)) + "." + digits(uniform(0, 6)) + "E" +
           std::to_string(uniform(5, 38));
  } else if (kind < 90) {
    text = std::to_string(uniform(1, 9)) + "." + digits(uniform(0, 6)) + "E-" +
           std::to_string(uniform(5, 45));
  } else {
    static constexpr std::string_view kKeys = "0123456789-.Ee+\"";
    for (int n = uniform(1, 8); n > 0; --n) text += kKeys[static_cast<std::size_t>(uniform(0, 15))];
  }
  if (uniform(0, 4) == 0) text.insert(0, "-");
  return text;
}

std::string randomTypeableText(std::mt19937& rng) {
  for (;;) {
    std::string text = randomText(rng);
    if (typesWhole(text)) return text;
  }
}

TEST(AdversarialParameters, SeededRandomInputsEndCleanly) {
  std::mt19937 rng(kAdversarialSeed);
  Watchdog watchdog;
  int failures = 0;
  int withErrors = 0;
  int endedByBound = 0;
  std::chrono::nanoseconds total{};
  std::chrono::nanoseconds slowest{};
  Parameters slowestInput;
  for (int i = 0; i < kRandomCases; ++i) {
    Parameters p;
    p.slots = randomTypeableText(rng);
    p.polePairs = randomTypeableText(rng);
    p.coilPitch = randomTypeableText(rng);
    const RunResult run = runChecked(p, watchdog);
    total += run.time;
    if (run.time > slowest) {
      slowest = run.time;
      slowestInput = p;
    }
    if (!run.errors.empty()) ++withErrors;
    if (static_cast<int>(run.errors.size()) > kMaxErrors) ++endedByBound;
    EXPECT_EQ(run.problem, "") << "case " << i << ": " << p;
    if (!run.problem.empty() && ++failures == 10) FAIL() << "stopping after 10 failing cases";
  }
  RecordProperty("cases", kRandomCases);
  std::cout << "[ hardening ] " << kRandomCases << " random inputs (seed " << kAdversarialSeed
            << "): " << withErrors << " with dialogs, " << endedByBound
            << " ended by the error bound; " << milliseconds(total)
            << " ms of processor time in all, slowest "
            << milliseconds(slowest) << " ms (" << slowestInput << ")\n";
}

}  // namespace
}  // namespace schemes
