/*
 * Starts the executable with posix_spawn, sends its two output streams to files in the working
 * directory, waits for it and gathers what it left behind. The files are read back only once the
 * child has ended, so the texts are complete. Each call truncates both files, so one run's output
 * does not mix with the last.
 */
#include "tests/test_support/render_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace schemes {

namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

RenderProcess runSchemesRender(const std::vector<std::string>& arguments,
                               const std::filesystem::path& directory) {
  const std::filesystem::path errorFile = directory / "schemes_render_stderr.txt";
  const std::filesystem::path outputFile = directory / "schemes_render_stdout.txt";
  std::vector<std::string> all{SCHEMES_RENDER_PATH};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `all`, which must stay unchanged until the spawn.
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child, so the caller's own directory stays as it was.
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  RenderProcess result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int raw = 0;
  rusage usage{};
  // wait4 also reports the resource use of this one child, not a total over all children.
  wait4(pid, &raw, 0, &usage);
  result.time = std::chrono::steady_clock::now() - start;
  const auto microseconds = [](const timeval& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
  };
  result.processorTime = microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
  // Exit code 2 gives 2; a child killed by a signal gives -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.errors = fileText(errorFile);
  result.output = fileText(outputFile);
  return result;
}

}  // namespace schemes
