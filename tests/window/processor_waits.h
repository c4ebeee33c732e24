// How long threads waited for a processor while they were ready to run (the
// second figure of Linux's /proc/.../schedstat): the time a busy machine
// adds to the wall-clock time of what they do. A bound that is the
// program's own behaviour (how soon it ends after a close) is checked
// without it, so that other work on the machine does not count.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "spawned_process.h"

namespace schemes::window_test {

// A thread's wait so far, from its schedstat file; nullopt when the file
// cannot be read (the thread has ended, or the kernel does not keep it).
std::optional<std::chrono::nanoseconds> processorWaitOf(const std::string& schedstatPath);

// The wait of the calling thread so far (zero when unknown).
std::chrono::nanoseconds ownProcessorWait();

// Follows the threads of a process, and the display server, whose work
// lies on the path from a close to the process's end.
class ProcessorWaits {
 public:
  // Takes the first look; `server` is the display server's process, when
  // known.
  ProcessorWaits(pid_t pid, std::optional<pid_t> server);

  // Looks again at every thread. A thread that ends takes its figures with
  // it: look often, so that its wait up to the last look counts.
  void look();

  // The wait since the first look along the path of a close: the window
  // thread (the process's first, which takes the close and joins the
  // program thread), the other thread that waited longest (the program
  // thread, which ends at its next step), and the display server.
  std::chrono::nanoseconds onTheWayToTheEnd() const;

 private:
  struct Span {
    std::chrono::nanoseconds first{};
    std::chrono::nanoseconds last{};
  };
  void lookAt(pid_t thread);

  pid_t pid_;
  std::optional<pid_t> server_;
  std::map<pid_t, Span> threads_;
  std::optional<Span> serverSpan_;
};

// How a process ended: its wait status (nullopt when it had not ended in
// time), how long after `start` that was, and how much of that time it and
// the display server spent waiting for a processor held by other work.
struct Ending {
  std::optional<int> status;
  std::chrono::milliseconds after{};
  std::chrono::milliseconds waitingForAProcessor{};
  // The time the program itself took: running, or waiting for what it
  // waits for.
  std::chrono::milliseconds ownTime() const { return after - waitingForAProcessor; }
};

// Waits until the process ends or `timeout` after `start` has passed,
// looking at `waits` (made for that process) every millisecond meanwhile.
Ending waitForTheEnd(SpawnedProcess& process, ProcessorWaits& waits,
                     std::chrono::steady_clock::time_point start,
                     std::chrono::milliseconds timeout);

}  // namespace schemes::window_test
