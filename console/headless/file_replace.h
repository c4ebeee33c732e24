// Writes a whole file or nothing, and never replaces what is not a file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "console/headless/write_result.h"

namespace schemes {

// Writes the bytes to `path`:
// - a new path, or a regular file: through a temporary file in the same
//   folder, renamed to `path` once complete, so that a failed write leaves
//   no file behind and an earlier file stays as it was. A replaced file
//   keeps its permissions; a new one gets those of a newly created file
//   (0666 less the umask);
// - a symbolic link: followed; its target is written as above, the link
//   stays;
// - anything else that exists (a character device such as /dev/stdout, a
//   FIFO, a socket): written directly, never replaced.
// Errors read "PATH: reason".
[[nodiscard]] WriteResult writeFileReplacing(const std::string& path,
                                             std::span<const std::uint8_t> bytes);

}  // namespace schemes
