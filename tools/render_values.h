// The values of schemes-render's options, read from their words. Each
// throws UsageError, naming the option, for a word it cannot read.
#pragma once

#include <string>
#include <string_view>

namespace schemes {

// --keys: \r is Enter, \b Backspace, \t Tab, \\ a backslash.
std::string unescapeKeys(std::string_view text);

// A whole number from low to high.
int wholeNumber(std::string_view option, std::string_view text, int low, int high);

// Seconds such as 5, 0.15 or .5, from 0 to `high`, as whole milliseconds.
int milliseconds(std::string_view option, std::string_view text, int high);

}  // namespace schemes
