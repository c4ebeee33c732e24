// The outcome of writing a file, for the caller to report.
#pragma once

#include <string>

namespace schemes {

struct WriteResult {
  bool ok = false;
  std::string error;  // why the file could not be written, starting with its path
};

}  // namespace schemes
