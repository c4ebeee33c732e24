/*
 * Starts a program with posix_spawn and follows it by its pid until its wait status is collected.
 * The constructor builds the argument and environment lists and the redirections, and leaves pid_
 * at -1 when the spawn fails. running() is the one place that reaps the child and fills status_;
 * waitForExit() and the destructor go through it, while hasEnded() and cpuTime() look without
 * reaping. Once status_ is set no signal goes to the pid, which the system may by then have given
 * to another process.
 */
#include "spawned_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace schemes::window_test {

namespace {

// The inherited environment with the changes applied, as "NAME=value".
std::vector<std::string> changedEnvironment(const SpawnOptions& options) {
  std::vector<std::string> entries;
  // The '=' makes the whole name match: a change to DISPLAY leaves an entry such as DISPLAYS=1
  // alone.
  auto changed = [&](const std::string& entry) {
    for (const auto& change : options.environment) {
      if (entry.starts_with(change.first + "=")) return true;
    }
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!changed(*entry)) entries.emplace_back(*entry);
  }
  // Inherited entries of these names were dropped above, so a variable that is set does not appear
  // beside its old value.
  for (const auto& [name, value] : options.environment) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The pointers lead into the strings' own buffers: texts must outlive the spawn and stay unchanged
// until then. The closing null marks the end of argv and envp.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

SpawnedProcess::SpawnedProcess(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const SpawnOptions& options) {
  std::vector<std::string> all{program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = pointersTo(all);
  std::vector<std::string> environment = changedEnvironment(options);
  std::vector<char*> envp = pointersTo(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const auto redirect = [&](int stream, const std::string& file) {
    if (!file.empty()) {
      posix_spawn_file_actions_addopen(&actions, stream, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    }
  };
  redirect(STDOUT_FILENO, options.outputFile);
  redirect(STDERR_FILENO, options.errorFile);
  pid_t pid = -1;
  // posix_spawn returns an error number, not -1, and takes program as a path without searching
  // PATH.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0)
    pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

SpawnedProcess::SpawnedProcess(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::string& errorFile)
    : SpawnedProcess(program, arguments, SpawnOptions{{}, errorFile, {}}) {}

SpawnedProcess::~SpawnedProcess() {
  // running() also collects a child that has already ended, so only one still uncollected is
  // killed; the wait then keeps it from staying a zombie.
  if (running()) {
    kill(pid_, SIGKILL);
    waitForExit(std::chrono::seconds(10));
  }
}

bool SpawnedProcess::running() {
  if (pid_ <= 0 || status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = status;
    return false;
  }
  return true;
}

bool SpawnedProcess::hasEnded() const {
  if (pid_ <= 0 || status_) return true;
  siginfo_t info{};
  // waitid also returns 0 when the child still runs, leaving the zeroed si_pid, hence the second
  // test. WNOWAIT leaves the status for running() to collect.
  return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid_;
}

std::optional<int> SpawnedProcess::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (running()) {
    // Tested after running(), so even a zero timeout reports a child that has ended.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return status_;
}

std::optional<std::chrono::milliseconds> SpawnedProcess::cpuTime() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  // Fields after the command name, which ends at the last ')': state is
  // field 3, utime and stime are fields 14 and 15.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long long userTicks = 0;
  long long systemTicks = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) userTicks = std::stoll(field);
    if (number == 15) systemTicks = std::stoll(field);
  }
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  // With 100 ticks a second, 150 user and 50 system ticks give 2000 ms.
  return std::chrono::milliseconds((userTicks + systemTicks) * 1000 / ticksPerSecond);
}

std::optional<int> runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds timeout) {
  SpawnedProcess process(program, arguments);
  if (!process.started()) return std::nullopt;
  // On a timeout the result is nullopt, and the destructor of process kills the program.
  return process.waitForExit(timeout);
}

}  // namespace schemes::window_test
