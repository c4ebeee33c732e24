// Runs the schemes-render executable as a process, for tests of the tool as
// a user meets it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace schemes {

struct RenderProcess {
  int status = -1;  // the exit status; -1 when it did not start or did not exit
  std::string errors;  // what it wrote to standard error
  std::string output;  // what it wrote to standard output
  std::chrono::steady_clock::duration time{};
  // Its processor time, user and system, from its start to its exit.
  std::chrono::microseconds processorTime{};
};

// Runs schemes-render with the arguments in `directory` (where a picture
// without a path goes), keeping what it writes.
RenderProcess runSchemesRender(const std::vector<std::string>& arguments,
                               const std::filesystem::path& directory);

}  // namespace schemes
