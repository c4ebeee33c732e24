/*
 * Samples how long threads have waited for a processor and sums up the waits that lie between a
 * close and the end of a process. Each look keeps a thread's first and latest figure, so a wait is
 * the difference of the two, and a thread seen only once counts as zero. waitForTheEnd checks the
 * process and looks at its threads in the same round until it ends or time runs out, then fills in
 * the Ending from those figures.
 */
#include "processor_waits.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

namespace schemes::window_test {

namespace {

std::string taskPath(pid_t pid, pid_t thread) {
  return "/proc/" + std::to_string(pid) + "/task/" + std::to_string(thread) + "/schedstat";
}

}  // namespace

std::optional<std::chrono::nanoseconds> processorWaitOf(const std::string& schedstatPath) {
  // "time on a processor, time waiting for one, slices", in nanoseconds.
  std::ifstream file(schedstatPath);
  long long onProcessor = 0;
  long long waiting = 0;
  if (!(file >> onProcessor >> waiting)) return std::nullopt;
  return std::chrono::nanoseconds(waiting);
}

// thread-self names whichever thread reads it, so this has to run on the thread that is being
// measured.
std::chrono::nanoseconds ownProcessorWait() {
  return processorWaitOf("/proc/thread-self/schedstat").value_or(std::chrono::nanoseconds(0));
}

ProcessorWaits::ProcessorWaits(pid_t pid, std::optional<pid_t> server)
    : pid_(pid), server_(server) {
  look();
}

void ProcessorWaits::lookAt(pid_t thread) {
  const std::optional<std::chrono::nanoseconds> wait = processorWaitOf(taskPath(pid_, thread));
  if (!wait) return;
  // try_emplace leaves an existing entry alone, so `first` survives later looks: figures of 5, 9
  // and 12 ms leave 5 and 12, a wait of 7 ms.
  const auto [entry, added] = threads_.try_emplace(thread, Span{*wait, *wait});
  if (!added) entry->second.last = *wait;
}

void ProcessorWaits::look() {
  std::error_code error;
  // With the error code, a task directory that has gone gives an empty range instead of an
  // exception.
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && std::all_of(name.begin(), name.end(), ::isdigit)) {
      lookAt(static_cast<pid_t>(std::stol(name)));
    }
  }
  // The first thread stays readable after the process has ended, until its
  // parent collects it.
  lookAt(pid_);
  if (server_) {
    if (const auto wait = processorWaitOf("/proc/" + std::to_string(*server_) + "/schedstat")) {
      if (!serverSpan_) serverSpan_ = Span{*wait, *wait};
      serverSpan_->last = *wait;
    }
  }
}

std::chrono::nanoseconds ProcessorWaits::onTheWayToTheEnd() const {
  std::chrono::nanoseconds windowThread{0};
  std::chrono::nanoseconds longestOther{0};
  for (const auto& [thread, span] : threads_) {
    const std::chrono::nanoseconds waited = span.last - span.first;
    if (thread == pid_) {
      windowThread = waited;
    } else {
      // The other threads can wait at the same time, so only the longest counts, not their sum:
      // window thread 2 ms, others 3 and 5, server 1 make 8 ms.
      longestOther = std::max(longestOther, waited);
    }
  }
  const std::chrono::nanoseconds server =
      serverSpan_ ? serverSpan_->last - serverSpan_->first : std::chrono::nanoseconds(0);
  return windowThread + longestOther + server;
}

Ending waitForTheEnd(SpawnedProcess& process, ProcessorWaits& waits,
                     std::chrono::steady_clock::time_point start,
                     std::chrono::milliseconds timeout) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // This thread's own wait for a processor after the look before the one
  // that saw the end is time the program did not take either.
  std::chrono::nanoseconds ownWait{0};
  for (;;) {
    const std::chrono::nanoseconds ownBefore = ownProcessorWait();
    const bool ended = process.hasEnded();
    waits.look();
    if (ended || std::chrono::steady_clock::now() - start >= timeout) break;
    std::this_thread::sleep_for(milliseconds(1));
    // Replaced in each round, not added up. The round that breaks out leaves the value of the
    // round before it, or zero if it was the first.
    ownWait = ownProcessorWait() - ownBefore;
  }
  Ending ending;
  ending.after = duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
  ending.status = process.waitForExit(milliseconds(0));
  ending.waitingForAProcessor = duration_cast<milliseconds>(waits.onTheWayToTheEnd() + ownWait);
  return ending;
}

}  // namespace schemes::window_test
