// A child process for the window tests: started with posix_spawn, watched
// for its exit, killed if a test leaves it running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace schemes::window_test {

struct SpawnOptions {
  std::string outputFile;  // standard output goes here when given
  std::string errorFile;   // standard error goes here when given
  // Changes to the inherited environment: a value sets the variable,
  // nullopt removes it.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

class SpawnedProcess {
 public:
  SpawnedProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const SpawnOptions& options);
  // Starts program with the arguments; its standard error goes to
  // errorFile when one is given.
  SpawnedProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& errorFile = {});
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;
  // Kills the process if it still runs.
  ~SpawnedProcess();

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The wait status once the process has ended, polling until timeout.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  bool running();
  // Whether the process has ended, leaving it to be collected (its figures
  // in /proc stay readable until then).
  bool hasEnded() const;
  // CPU time used so far by all its threads (user + system).
  std::optional<std::chrono::milliseconds> cpuTime() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end and returns its wait status.
std::optional<int> runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds timeout);

}  // namespace schemes::window_test
