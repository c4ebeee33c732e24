#include "console/headless/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace schemes {

namespace {

WriteResult failure(const std::string& path, int error) {
  return {false, path + ": " + std::strerror(error)};
}

// Creates a file of a name nobody else uses, beside `path`; -1 on failure
// (errno says why).
int createTemporary(const std::string& path, std::string& name) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// 0 when all was written, else the error.
int writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

// A device, a FIFO or a socket: written as it is. Opening a FIFO waits for
// its reader, as any writer of a FIFO does.
WriteResult writeInPlace(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failure(path, errno);
  int error = writeAll(fd, bytes);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0 ? WriteResult{true, {}} : failure(path, error);
}

// The temporary file, then the rename. `target` is where the file goes (a
// link's target); errors name the path the caller gave.
WriteResult writeThroughTemporary(const std::string& path, const std::string& target,
                                  std::span<const std::uint8_t> bytes,
                                  const struct stat* existing) {
  std::string temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return failure(path, errno);
  int error = writeAll(fd, bytes);
  if (error == 0 && existing && ::fchmod(fd, existing->st_mode & 07777) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failure(path, error);
  }
  return {true, {}};
}

// Where the last link of a chain points, for a link whose target does not
// exist yet; "" with errno set on failure (a loop, or a chain too long).
std::string danglingLinkTarget(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (length < 0) return {};
    const std::string link(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    path = link.starts_with('/') || slash == std::string::npos ? link
                                                               : path.substr(0, slash + 1) + link;
  }
  errno = ELOOP;
  return {};
}

}  // namespace

WriteResult writeFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return failure(path, EISDIR);
    if (!S_ISREG(status.st_mode)) return writeInPlace(path, bytes);
    // A regular file, perhaps behind links: the file is replaced, the links
    // stay.
    const std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr),
                                                             &std::free);
    if (!target) return failure(path, errno);
    return writeThroughTemporary(path, target.get(), bytes, &status);
  }
  if (errno != ENOENT) return failure(path, errno);
  const std::string target = danglingLinkTarget(path);
  if (target.empty()) return failure(path, errno);
  return writeThroughTemporary(path, target, bytes, nullptr);
}

}  // namespace schemes
