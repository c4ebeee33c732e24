/*
 * Converts the words of options into keys, whole numbers and milliseconds. The functions share no
 * state and report a bad word by throwing UsageError.
 */
#include "tools/render_values.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "console/command_line.h"

namespace schemes {

std::string unescapeKeys(std::string_view text) {
  std::string keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      keys.push_back(text[i]);
      continue;
    }
    // Steps onto the escaped character, so a doubled backslash followed by r gives a backslash and
    // the letter r, not Enter.
    if (++i == text.size()) throw UsageError{"--keys: a lone backslash at the end"};
    switch (text[i]) {
      case 'r':
        keys.push_back('\r');
        break;
      case 'b':
        keys.push_back('\b');
        break;
      case 't':
        keys.push_back('\t');
        break;
      case '\\':
        keys.push_back('\\');
        break;
      default:
        throw UsageError{std::string("--keys: unknown escape \\") + text[i] +
                         " (use \\r, \\b, \\t or \\\\)"};
    }
  }
  return keys;
}

int wholeNumber(std::string_view option, std::string_view text, int low, int high) {
  const std::optional<int> value = wholeNumberIn(text, low, high);
  if (!value) {
    throw UsageError{std::string(option) + ": expected a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", got " + quoted(std::string(text))};
  }
  return *value;
}

int milliseconds(std::string_view option, std::string_view text, int high) {
  // from_chars does not accept a leading plus sign.
  const std::string_view number = withoutPlusSign(text);
  double seconds = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds,
                                            std::chars_format::fixed);
  // With the fixed format, "1e3" stops at the e and is refused for its unread rest. The negated
  // comparison also refuses "nan", which from_chars can read.
  if (error != std::errc{} || end != number.data() + number.size() || !(seconds >= 0.0) ||
      seconds > high) {
    throw UsageError{std::string(option) + ": expected seconds from 0 to " + std::to_string(high) +
                     ", got " + quoted(std::string(text))};
  }
  // Rounds to the nearest: 0.15 gives 150, and 0.0004 gives 0.
  return static_cast<int>(std::lround(seconds * 1000.0));
}

}  // namespace schemes
