// Owns the program thread: starts the program's steps on it and joins it.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "winding/run.h"

namespace schemes {

class ProgramThread {
 public:
  // Runs the program on a new thread; `onEnded` is called on that thread
  // once the program has ended.
  ProgramThread(Run& run, std::function<void()> onEnded);
  ProgramThread(const ProgramThread&) = delete;
  ProgramThread& operator=(const ProgramThread&) = delete;
  // Joins the thread.
  ~ProgramThread();

  bool ended() const { return ended_.load(); }
  // Waits until the program has ended.
  void join();

 private:
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace schemes
