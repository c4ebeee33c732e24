// Writes a whole file or nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "console/headless/write_result.h"

namespace schemes {

// Writes the bytes to a temporary file in the same folder and renames it to
// `path` once complete, so that a failed write leaves no file behind and an
// earlier file at `path` stays as it was. The file gets the permissions a
// newly created file gets (0666 less the umask). Errors read
// "PATH: reason".
[[nodiscard]] WriteResult writeFileReplacing(const std::string& path,
                                             std::span<const std::uint8_t> bytes);

}  // namespace schemes
