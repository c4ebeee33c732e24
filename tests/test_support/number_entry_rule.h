// What the number entry accepts and what an accepted text is worth, worked
// out for the tests on their own: a state machine that reads the text one
// character at a time and counts its digits, and an exact check of the
// nearest single-precision value with whole-number arithmetic. Neither uses
// the program's validation or a library conversion, so a fault in those
// shows up as a difference.
#pragma once

#include <string_view>

namespace schemes::entry_rule {

// Whether the entry accepts the whole text.
bool accepts(std::string_view text);

// For an accepted text: whether `value` is the value the entry must give it,
// bit for bit. That is the single-precision number nearest to the text
// (halfway cases to the even one, beyond the largest finite value an
// infinity), +0 for a text with no digit ("", "-", "."), zero with the
// text's sign for a text whose digits are all 0, and the mantissa's value
// for a text whose exponent has no digit yet ("1E-").
bool isValueOf(std::string_view text, float value);

}  // namespace schemes::entry_rule
