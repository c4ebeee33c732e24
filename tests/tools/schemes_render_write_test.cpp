// Where schemes-render writes its picture and its animation, as a user
// would point it: a full device, a FIFO, a symbolic link, its own standard
// output piped into a reader, a file-size limit, a folder, an unwritable
// folder. What is not a file is written as it is and never replaced; a
// failure says why, ends with status 2 and leaves nothing behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/test_support/render_directory.h"

namespace schemes {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Everything a file descriptor gives until its writer closes it.
std::string readAll(int fd) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

struct Finished {
  int status = -1;
  std::string errors;
  std::string output;
};

// schemes-render in `directory`, with standard output into a pipe that is
// read to the end; `prepare` runs in the child before the program starts.
Finished renderInChild(
    const std::vector<std::string>& arguments, const fs::path& directory,
    const std::function<void()>& prepare = [] {}) {
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  std::vector<std::string> all{SCHEMES_RENDER_PATH};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::close(err[0]);
    ::close(err[1]);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    prepare();
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  Finished result;
  std::thread errors([&] { result.errors = readAll(err[0]); });
  result.output = readAll(out[0]);
  errors.join();
  ::close(out[0]);
  ::close(err[0]);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

// The two things schemes-render writes, each to a path given last.
struct Output {
  const char* name;
  std::vector<std::string> arguments;  // the path follows
};
const Output kOutputs[] = {
    {"Png", {"24", "2", "5", "-o"}},
    {"Gif", {"24", "2", "5", "--speed", "64", "--hold", "0", "--gif"}},
};

class SchemesRenderWrites : public RenderInDirectory, public ::testing::WithParamInterface<Output> {
 protected:
  std::vector<std::string> to(const std::string& path) const {
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.push_back(path);
    return arguments;
  }
  // What the same command writes to a new regular file.
  std::string expectedBytes() {
    const RenderProcess reference = runSchemesRender(to("reference.out"), dir);
    EXPECT_EQ(reference.status, 0) << reference.errors;
    const std::string bytes = fileBytes(dir / "reference.out");
    fs::remove(dir / "reference.out");
    EXPECT_GT(bytes.size(), 1000u);
    return bytes;
  }
  std::set<std::string> entries(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    names.erase("schemes_render_stderr.txt");
    names.erase("schemes_render_stdout.txt");
    return names;
  }
  static std::string cannotWrite(const std::string& path, const std::string& reason) {
    return "schemes-render: cannot write " + path + ": " + reason + "\n";
  }
};

TEST_P(SchemesRenderWrites, AFullDeviceIsReportedAndStaysADevice) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  // The kernel's full device (1, 7), as a node of the test's own.
  const fs::path full = dir / "full";
  ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0) << std::strerror(errno);
  const RenderProcess result = runSchemesRender(to("full"), dir);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors, cannotWrite("full", "No space left on device"));
  struct stat status {};
  ASSERT_EQ(::lstat(full.c_str(), &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device node was replaced";
  EXPECT_EQ(status.st_rdev, makedev(1, 7));
  EXPECT_EQ(entries(dir), std::set<std::string>{"full"});
}

TEST_P(SchemesRenderWrites, AFifoGetsTheWholeFileAndStays) {
  const std::string expected = expectedBytes();
  const fs::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader neither waits for a writer to open the FIFO nor takes the
  // absence of one for the end: a program that never opens it must not
  // hang the test. It reads until the program has ended and the FIFO is
  // empty.
  std::atomic<bool> ended{false};
  std::string received;
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) {
        received.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      if (ended.load()) break;
      pollfd ready{fd, POLLIN, 0};
      ::poll(&ready, 1, 10);
    }
    ::close(fd);
  });
  const RenderProcess result = runSchemesRender(to("pipe"), dir);
  ended.store(true);
  reader.join();
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_TRUE(received == expected) << received.size() << " bytes, not " << expected.size();
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_EQ(entries(dir), std::set<std::string>{"pipe"});
}

TEST_P(SchemesRenderWrites, ASymbolicLinkIsFollowedAndStays) {
  const std::string expected = expectedBytes();
  // A link to a file that exists, and a link to one that does not yet.
  fs::create_directory(dir / "pictures");
  writeBytes(dir / "pictures/old.out", "an earlier picture");
  fs::create_symlink("pictures/old.out", dir / "to-old");
  fs::create_symlink("pictures/new.out", dir / "to-new");
  for (const char* link : {"to-old", "to-new"}) {
    const RenderProcess result = runSchemesRender(to(link), dir);
    EXPECT_EQ(result.status, 0) << link << ": " << result.errors;
    EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
  }
  EXPECT_TRUE(fileBytes(dir / "pictures/old.out") == expected);
  EXPECT_TRUE(fileBytes(dir / "pictures/new.out") == expected);
  EXPECT_EQ(entries(dir / "pictures"), (std::set<std::string>{"new.out", "old.out"}));
}

TEST_P(SchemesRenderWrites, ItsOwnStandardOutputPipedIntoAReader) {
  const std::string expected = expectedBytes();
  // Directly, and through a link of the test's own made as /dev/stdout is
  // (never the system's: a fault would replace it).
  fs::create_symlink("/proc/self/fd/1", dir / "stdout");
  for (const char* path : {"/proc/self/fd/1", "stdout"}) {
    const Finished result = renderInChild(to(path), dir);
    EXPECT_EQ(result.status, 0) << path << ": " << result.errors;
    EXPECT_TRUE(result.output == expected) << path << ": " << result.output.size() << " bytes";
  }
  EXPECT_TRUE(fs::is_symlink(dir / "stdout"));
  EXPECT_EQ(entries(dir), std::set<std::string>{"stdout"});
}

TEST_P(SchemesRenderWrites, AFileSizeLimitLeavesTheEarlierFileAsItWas) {
  writeBytes(dir / "kept.out", "an earlier picture");
  const Finished result = renderInChild(to("kept.out"), dir, [] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors, cannotWrite("kept.out", "File too large"));
  EXPECT_EQ(fileBytes(dir / "kept.out"), "an earlier picture");
  EXPECT_EQ(entries(dir), std::set<std::string>{"kept.out"});
}

TEST_P(SchemesRenderWrites, AFolderIsNoFile) {
  fs::create_directory(dir / "taken.out");
  const RenderProcess result = runSchemesRender(to("taken.out"), dir);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors, cannotWrite("taken.out", "Is a directory"));
  EXPECT_TRUE(fs::is_empty(dir / "taken.out"));
  EXPECT_EQ(entries(dir), std::set<std::string>{"taken.out"});
}

TEST_P(SchemesRenderWrites, AnUnwritableFolderLeavesItsFileAsItWas) {
  const fs::path locked = dir / "locked";
  fs::create_directory(locked);
  writeBytes(locked / "kept.out", "an earlier picture");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  // Root writes into any folder: there the program runs without the
  // capabilities that pass over permissions. It stays root, so that it still
  // reaches its executable and the sanitizers' files in a checkout that only
  // root may enter (another user could not).
  const Finished result = renderInChild(to("locked/kept.out"), dir, [] {
    if (::geteuid() == 0 && (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0 ||
                             ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH) != 0)) {
      ::_exit(125);
    }
  });
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors, cannotWrite("locked/kept.out", "Permission denied"));
  EXPECT_EQ(fileBytes(locked / "kept.out"), "an earlier picture");
  EXPECT_EQ(entries(locked), std::set<std::string>{"kept.out"});
}

INSTANTIATE_TEST_SUITE_P(Outputs, SchemesRenderWrites, ::testing::ValuesIn(kOutputs),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace schemes
