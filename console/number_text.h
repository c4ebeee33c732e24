// Validation of the text typed into a number entry.
#pragma once

#include <string_view>

namespace schemes {

struct NumberText {
  bool valid = false;
  float value = 0.0f;  // the nearest single-precision value; 0 when not valid
};

// Tests a whole entry text by the entry rules: refused texts are those that
// could not become a single-precision number, such as "05", "1E05", "4E38",
// or "+1". Incomplete texts that may still be completed ("-", ".", "1E-")
// are valid. An incomplete exponent takes the value of its mantissa.
NumberText checkNumberText(std::string_view text);

}  // namespace schemes
