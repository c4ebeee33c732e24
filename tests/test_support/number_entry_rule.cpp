#include "tests/test_support/number_entry_rule.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace schemes::entry_rule {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isExponentLetter(char c) {
  return c == 'E' || c == 'e';
}

// The characters between the quotes of a quoted text, the whole text
// otherwise; false when something follows the closing quote or the text
// holds a comma anywhere.
bool bodyOf(std::string_view text, std::string_view& body) {
  if (text.find(',') != std::string_view::npos) return false;
  body = text;
  if (body.empty() || body.front() != '"') return true;
  body.remove_prefix(1);
  const std::size_t closing = body.find('"');
  if (closing == std::string_view::npos) return true;  // may still be closed
  if (closing + 1 != body.size()) return false;
  body = body.substr(0, closing);
  return true;
}

// Where the reading of a number text stands after each character.
enum class At {
  kStart,         // nothing yet
  kMinus,         // the leading minus sign
  kLeadingZero,   // an integer part that is a lone 0: only the point may follow
  kInteger,       // integer digits, the first not 0
  kPoint,         // the point, no fraction digit yet: the exponent may not follow
  kFraction,      // fraction digits
  kLetter,        // the exponent letter
  kExponentSign,  // its + or -
  kExponentZero,  // an exponent that starts with 0: nothing may follow
  kExponent,      // exponent digits, the first not 0
};

// What the reading has counted, in the terms of the entry's range rules.
struct Counts {
  int integerDigits = 0;  // I; a lone integer 0 is no digit: "0.5" reads as ".5"
  std::string fraction;   // the fraction digits as typed
  bool exponentNegative = false;
  long long exponent = 0;   // held at a bound far outside single precision
  std::string significant;  // G, the digits without the leading zeros
};

constexpr long long kExponentBound = 1'000'000;

// Reads the text by the form: [-] digits [. digits] [E|e [+|-] digits],
// with the leading-zero rules of the integer part and the exponent. Every
// state is an accepting one: a prefix of a text of the form may still grow
// into a number. False when a character does not fit.
bool readNumber(std::string_view body, Counts& counts) {
  At at = At::kStart;
  for (const char c : body) {
    const bool digit = isDigit(c);
    switch (at) {
      case At::kStart:
      case At::kMinus:
        if (c == '-' && at == At::kStart) {
          at = At::kMinus;
        } else if (c == '0') {
          at = At::kLeadingZero;
        } else if (digit) {
          at = At::kInteger;
          ++counts.integerDigits;
          counts.significant += c;
        } else if (c == '.') {
          at = At::kPoint;
        } else {
          return false;
        }
        break;
      case At::kLeadingZero:
        if (c != '.') return false;
        at = At::kPoint;
        break;
      case At::kInteger:
        if (digit) {
          ++counts.integerDigits;
          counts.significant += c;
        } else if (c == '.') {
          at = At::kPoint;
        } else if (isExponentLetter(c)) {
          at = At::kLetter;
        } else {
          return false;
        }
        break;
      case At::kPoint:
      case At::kFraction:
        if (digit) {
          at = At::kFraction;
          counts.fraction += c;
          if (!counts.significant.empty() || c != '0') counts.significant += c;
        } else if (isExponentLetter(c) && at == At::kFraction) {
          at = At::kLetter;
        } else {
          return false;
        }
        break;
      case At::kLetter:
      case At::kExponentSign:
        if ((c == '+' || c == '-') && at == At::kLetter) {
          at = At::kExponentSign;
          counts.exponentNegative = c == '-';
        } else if (c == '0') {
          at = At::kExponentZero;
        } else if (digit) {
          at = At::kExponent;
          counts.exponent = c - '0';
        } else {
          return false;
        }
        break;
      case At::kExponentZero:
        return false;
      case At::kExponent:
        if (!digit) return false;
        counts.exponent = std::min(kExponentBound, counts.exponent * 10 + (c - '0'));
        break;
    }
  }
  if (counts.exponentNegative) counts.exponent = -counts.exponent;
  return true;
}

// The first up-to-7 digits of g against those of the limit: the sign of
// the first difference, 0 when there is none.
int compareFirstDigits(const std::string& g, std::string_view limit) {
  for (std::size_t i = 0; i < g.size() && i < 7; ++i) {
    if (g[i] != limit[i]) return g[i] < limit[i] ? -1 : 1;
  }
  return 0;
}

// The rules on zeros after the point, the range and the digits, with
// I, F, Z, X and G as the entry's rules name them.
bool withinRange(const Counts& counts) {
  const int i = counts.integerDigits;
  // A fraction of a single 0 counts as no fraction.
  const std::string fraction = counts.fraction == "0" ? "" : counts.fraction;
  const int f = static_cast<int>(fraction.size());
  int z = 0;  // zeros between the point and the first digit that is not 0
  while (z < f && fraction[static_cast<std::size_t>(z)] == '0') ++z;
  if (z >= 44) return false;
  const std::string& g = counts.significant;
  if (g.empty()) return true;  // the value is zero
  const long long x = i > 0 ? counts.exponent + i : counts.exponent - z;
  if (x > 39) return false;
  if (x == 39 && compareFirstDigits(g, "3402823") > 0) return false;
  if (f > 0 && i > 0 && i + f > 8) return false;
  if (f > 0 && i == 0 && f - z > 8) return false;
  if (x < -44) return false;
  if (x == -44 && compareFirstDigits(g, "1401298") < 0) return false;
  return true;
}

// Whole numbers of any size, for exact comparisons: 32-bit limbs, lowest
// first.
class Whole {
 public:
  explicit Whole(std::uint32_t value) : limbs_{value} {}

  Whole& timesSmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
  }
  Whole& plusSmall(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t k = 0; k < limbs_.size() && carry != 0; ++k) {
      const std::uint64_t sum = std::uint64_t{limbs_[k]} + carry;
      limbs_[k] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
  }
  Whole& timesPowerOfTen(long long power) {
    for (; power >= 9; power -= 9) timesSmall(1'000'000'000u);
    for (; power > 0; --power) timesSmall(10);
    return *this;
  }
  Whole& timesPowerOfTwo(long long power) {
    for (; power >= 31; power -= 31) timesSmall(1u << 31);
    if (power > 0) timesSmall(1u << power);
    return *this;
  }

  friend int compare(const Whole& a, const Whole& b) {
    const std::size_t size = std::max(a.limbs_.size(), b.limbs_.size());
    for (std::size_t k = size; k-- > 0;) {
      const std::uint32_t x = k < a.limbs_.size() ? a.limbs_[k] : 0;
      const std::uint32_t y = k < b.limbs_.size() ? b.limbs_[k] : 0;
      if (x != y) return x < y ? -1 : 1;
    }
    return 0;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// A positive decimal number digits x 10^exponent.
struct Decimal {
  std::string digits;
  long long exponent = 0;
};

// Compares the decimal with n x 2^power, exactly.
int compareWith(const Decimal& d, std::uint64_t n, int power) {
  Whole left(0);
  for (const char c : d.digits) left.timesSmall(10).plusSmall(static_cast<std::uint32_t>(c - '0'));
  Whole right(static_cast<std::uint32_t>(n >> 32));
  right.timesSmall(1u << 16).timesSmall(1u << 16).plusSmall(static_cast<std::uint32_t>(n));
  if (d.exponent >= 0) {
    left.timesPowerOfTen(d.exponent);
  } else {
    right.timesPowerOfTen(-d.exponent);
  }
  if (power >= 0) {
    right.timesPowerOfTwo(power);
  } else {
    left.timesPowerOfTwo(-power);
  }
  return compare(left, right);
}

// Whether the positive single-precision value with these bits is the one
// nearest to the decimal, halfway cases going to the even mantissa.
bool isNearest(const Decimal& d, std::uint32_t bits) {
  const std::uint32_t field = bits >> 23;
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  if (field == 0xFF) {
    // Infinity: at or beyond the midpoint between the largest finite value,
    // (2^24 - 1) x 2^104, and 2^128.
    return fraction == 0 && compareWith(d, (std::uint64_t{1} << 25) - 1, 103) >= 0;
  }
  if (bits == 0) return compareWith(d, 1, -150) <= 0;  // up to half the smallest step
  const std::uint64_t m = field == 0 ? fraction : (fraction | 0x800000u);
  const int q = field == 0 ? -149 : static_cast<int>(field) - 150;  // the value is m x 2^q
  const int above = compareWith(d, 2 * m + 1, q - 1);
  // Just above a power of two the steps below are half as wide.
  const int below = (fraction == 0 && field > 1) ? compareWith(d, 4 * m - 1, q - 2)
                                                 : compareWith(d, 2 * m - 1, q - 1);
  if (m % 2 == 0) return below >= 0 && above <= 0;
  return below > 0 && above < 0;
}

}  // namespace

bool accepts(std::string_view text) {
  std::string_view body;
  if (!bodyOf(text, body)) return false;
  Counts counts;
  return readNumber(body, counts) && withinRange(counts);
}

bool isValueOf(std::string_view text, float value) {
  std::string_view body;
  if (!bodyOf(text, body)) return false;
  const bool negative = !body.empty() && body.front() == '-';
  if (negative) body.remove_prefix(1);
  // The mantissa's digits, with the exponent moved past the fraction.
  Decimal d;
  std::size_t at = 0;
  long long fractionDigits = 0;
  bool afterPoint = false;
  for (; at < body.size() && !isExponentLetter(body[at]); ++at) {
    if (body[at] == '.') {
      afterPoint = true;
    } else {
      d.digits += body[at];
      if (afterPoint) ++fractionDigits;
    }
  }
  long long exponent = 0;
  if (at < body.size()) {
    ++at;  // the letter
    const bool exponentNegative = at < body.size() && body[at] == '-';
    if (at < body.size() && (body[at] == '-' || body[at] == '+')) ++at;
    for (; at < body.size(); ++at) exponent = std::min(exponent * 10 + (body[at] - '0'), 100'000LL);
    if (exponentNegative) exponent = -exponent;
  }
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const bool signBit = (bits >> 31) != 0;
  const std::uint32_t magnitude = bits & 0x7FFFFFFFu;
  if (d.digits.empty()) return bits == 0;  // "", "-", ".", "-."
  d.digits.erase(0, d.digits.find_first_not_of('0'));
  if (d.digits.empty()) return magnitude == 0 && signBit == negative;
  d.exponent = exponent - fractionDigits;
  return signBit == negative && isNearest(d, magnitude);
}

}  // namespace schemes::entry_rule
