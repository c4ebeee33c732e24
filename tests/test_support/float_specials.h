#pragma once

#include <limits>

namespace schemes {

// The float values the tests feed where a finite number is expected.
inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace schemes
