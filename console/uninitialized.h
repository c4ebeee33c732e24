// A heap object whose contents are left uninitialised, for buffers that are
// filled right away (std::make_unique_for_overwrite is missing from some of
// the standard libraries the console is built with).
#pragma once

#include <memory>

namespace schemes {

template <typename T>
std::unique_ptr<T> makeUninitialized() {
  return std::unique_ptr<T>(new T);  // default-initialised: no zeroing
}

}  // namespace schemes
