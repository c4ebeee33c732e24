// Processor time: what a thread or a process spent running, which other
// work on a busy machine does not lengthen (unlike wall-clock time, which
// also counts the time spent waiting for a processor).
#pragma once

#include <pthread.h>
#include <time.h>

#include <chrono>

namespace schemes {

// The processor time of the thread whose clock `clock` is, so far.
inline std::chrono::nanoseconds processorTimeOf(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The calling thread's processor time so far.
inline std::chrono::nanoseconds threadProcessorTime() {
  return processorTimeOf(CLOCK_THREAD_CPUTIME_ID);
}

// The clock of the calling thread's processor time, for another thread to
// read.
inline clockid_t threadProcessorClock() {
  clockid_t clock{};
  pthread_getcpuclockid(pthread_self(), &clock);
  return clock;
}

}  // namespace schemes
