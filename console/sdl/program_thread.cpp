/*
 * Runs the program on its own thread and sets the ended flag before calling onEnded, so that the
 * callback's receiver finds it set.
 */
#include "console/sdl/program_thread.h"

#include "flow/run_sequence.h"

namespace schemes {

ProgramThread::ProgramThread(Run& run, std::function<void()> onEnded)
    : thread_([this, &run, onEnded = std::move(onEnded)] {
        runProgram(run);
        ended_.store(true);
        onEnded();
      }) {}

ProgramThread::~ProgramThread() {
  join();
}

void ProgramThread::join() {
  // A joined thread is no longer joinable, so the destructor may follow an explicit join.
  if (thread_.joinable()) thread_.join();
}

}  // namespace schemes
