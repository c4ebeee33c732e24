#include "console/number_text.h"

#include <cstdlib>
#include <string>

namespace schemes {
namespace {

// The parts of a text of the form  [-] digits [. digits] [E|e [+|-] digits].
struct NumberParts {
  std::string_view integerDigits;
  std::string_view fractionDigits;
  std::string_view exponentDigits;
  bool hasPoint = false;
  bool hasExponent = false;
  bool exponentNegative = false;
  size_t mantissaLength = 0;  // characters before the exponent letter
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view takeDigits(std::string_view text, size_t& pos) {
  const size_t start = pos;
  while (pos < text.size() && isDigit(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// Splits the text into its parts; false when it does not have the form. Every
// prefix of a text of the form has the form too, so an entry can grow into it.
bool splitNumber(std::string_view text, NumberParts& parts) {
  size_t pos = 0;
  if (pos < text.size() && text[pos] == '-') ++pos;
  parts.integerDigits = takeDigits(text, pos);
  if (pos < text.size() && text[pos] == '.') {
    parts.hasPoint = true;
    ++pos;
    parts.fractionDigits = takeDigits(text, pos);
  }
  parts.mantissaLength = pos;
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
    const bool digitBefore = !parts.integerDigits.empty() || !parts.fractionDigits.empty();
    const bool rightAfterPoint = parts.hasPoint && parts.fractionDigits.empty();
    if (!digitBefore || rightAfterPoint) return false;
    parts.hasExponent = true;
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      parts.exponentNegative = text[pos] == '-';
      ++pos;
    }
    parts.exponentDigits = takeDigits(text, pos);
  }
  return pos == text.size();
}

// The exponent's value, held at a bound far outside single precision so that
// a long run of digits cannot overflow.
int exponentValue(const NumberParts& parts) {
  constexpr int kLimit = 100000;
  int value = 0;
  for (char c : parts.exponentDigits) {
    value = value * 10 + (c - '0');
    if (value > kLimit) value = kLimit;
  }
  return parts.exponentNegative ? -value : value;
}

// Compares the first up to 7 digits of `digits` with those of `limit` one by
// one; the sign of the first difference, 0 if there is none.
int compareLeadingDigits(std::string_view digits, std::string_view limit) {
  for (size_t i = 0; i < digits.size() && i < limit.size(); ++i) {
    if (digits[i] != limit[i]) return digits[i] < limit[i] ? -1 : 1;
  }
  return 0;
}

bool isRefusedByRange(const NumberParts& parts) {
  // A fraction of a single 0 counts as no fraction.
  const std::string_view fraction = parts.fractionDigits == "0" ? "" : parts.fractionDigits;
  // A lone integer 0 counts as no integer digit, so that X below is the
  // decimal magnitude of the value (value = 0.G x 10^X).
  const std::string_view integer = parts.integerDigits == "0" ? "" : parts.integerDigits;

  const int i = static_cast<int>(integer.size());
  const int f = static_cast<int>(fraction.size());
  const size_t firstNonZero = fraction.find_first_not_of('0');
  const int z = firstNonZero == std::string_view::npos ? f : static_cast<int>(firstNonZero);

  if (z >= 44) return true;
  const bool hasNonZeroDigit = i > 0 || z < f;
  if (!hasNonZeroDigit) return false;

  const int exponent = exponentValue(parts);
  const int x = i > 0 ? exponent + i : exponent - z;
  std::string g = std::string(integer) + std::string(fraction);
  g.erase(0, g.find_first_not_of('0'));

  if (x > 39) return true;
  if (x == 39 && compareLeadingDigits(g, "3402823") > 0) return true;
  if (f > 0 && i > 0 && i + f > 8) return true;
  if (f > 0 && i == 0 && f - z > 8) return true;
  if (x < -44) return true;
  if (x == -44 && compareLeadingDigits(g, "1401298") < 0) return true;
  return false;
}

}  // namespace

NumberText checkNumberText(std::string_view text) {
  if (text.find(',') != std::string_view::npos) return {};

  // A text in double quotes is tested without them; nothing may follow the
  // closing quote, and a quote that is not closed yet may still be.
  std::string_view body = text;
  if (!body.empty() && body.front() == '"') {
    body.remove_prefix(1);
    const size_t closing = body.find('"');
    if (closing != std::string_view::npos) {
      if (closing + 1 != body.size()) return {};
      body = body.substr(0, closing);
    }
  }

  NumberParts parts;
  if (!splitNumber(body, parts)) return {};
  const std::string_view integer = parts.integerDigits;
  if (!integer.empty() && integer.front() == '0') {
    // A leading 0 may only be followed by the point: "0", "0.5", not "05" or "0E1".
    const size_t afterZero = (body.front() == '-' ? 1 : 0) + 1;
    if (afterZero < body.size() && body[afterZero] != '.') return {};
  }
  const std::string_view exponent = parts.exponentDigits;
  if (exponent.size() > 1 && exponent.front() == '0') return {};
  if (isRefusedByRange(parts)) return {};

  // An exponent without digits is still being typed: the mantissa alone
  // counts. A lone "-", "." or "-." converts to nothing and gives 0. The
  // conversion reads '.' as the point because the program keeps the "C"
  // locale.
  const size_t length = parts.exponentDigits.empty() ? parts.mantissaLength : body.size();
  const std::string number(body.substr(0, length));
  return {true, std::strtof(number.c_str(), nullptr)};
}

}  // namespace schemes
