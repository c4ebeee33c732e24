// The text form of a single-precision value, as the program prints numbers.
#pragma once

#include <string>

namespace schemes {

// A leading space (not negative) or "-", then up to 7 significant digits:
// fixed notation without a 0 before the point where it fits, scientific
// notation ("1.5E-07", "1.234568E+07") outside that range. Zero of either
// sign gives " 0". Infinities give " Inf" / "-Inf", not-a-number " NaN".
// The caller appends the trailing space it prints.
std::string formatNumber(float value);

}  // namespace schemes
