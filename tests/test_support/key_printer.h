// Keys in test failures: both bytes, as numbers.
#pragma once

#include <ostream>

#include "console/key_buffer.h"

namespace schemes {

inline void PrintTo(const Key& key, std::ostream* os) {
  *os << "{character " << int{key.character} << ", key code " << int{key.keyCode} << "}";
}

}  // namespace schemes
