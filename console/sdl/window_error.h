// Why the window cannot be opened or drawn in; the message says what to do.
#pragma once

#include <stdexcept>

namespace schemes {

struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace schemes
