#include "console/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace schemes {
namespace {

constexpr int kSignificantDigits = 7;

// A non-zero finite magnitude rounded to kSignificantDigits digits:
// value = digits[0].digits[1..] x 10^exponent, trailing zeros removed.
struct Rounded {
  std::string digits;
  int exponent = 0;
};

Rounded roundToSignificantDigits(double magnitude) {
  // glibc prints the exact binary value, and no float has more than 112
  // significant decimal digits, so these digits are the value itself and the
  // rounding below is the only one.
  char exact[160];
  std::snprintf(exact, sizeof exact, "%.120e", magnitude);

  std::string digits;
  const char* p = exact;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  int exponent = std::atoi(p + 1);

  // Half away from zero: the magnitude goes up when the first dropped digit
  // is 5 or more, whatever follows it.
  const bool roundUp = digits[kSignificantDigits] >= '5';
  digits.resize(kSignificantDigits);
  if (roundUp) {
    int i = kSignificantDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      // 9999999 carried over: the mantissa becomes 1 of the next decade.
      digits[0] = '1';
      ++exponent;
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

std::string fixedForm(const Rounded& r) {
  const int d = static_cast<int>(r.digits.size());
  const int e = r.exponent;
  if (e < 0) {
    // No 0 before the point. (Appended piece by piece: g++ 12 warns
    // wrongly of overlapping copies for "." + a temporary string.)
    std::string text(1, '.');
    text.append(static_cast<size_t>(-e - 1), '0');
    return text + r.digits;
  }
  if (d <= e + 1) return r.digits + std::string(static_cast<size_t>(e + 1 - d), '0');
  return r.digits.substr(0, static_cast<size_t>(e + 1)) + "." +
         r.digits.substr(static_cast<size_t>(e + 1));
}

std::string scientificForm(const Rounded& r) {
  std::string text(1, r.digits[0]);
  if (r.digits.size() > 1) text.append(1, '.').append(r.digits, 1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", r.exponent < 0 ? '-' : '+',
                std::abs(r.exponent));
  return text + exponent;
}

}  // namespace

std::string formatNumber(float value) {
  if (std::isnan(value)) return " NaN";
  const std::string sign = std::signbit(value) ? "-" : " ";
  if (std::isinf(value)) return sign + "Inf";
  if (value == 0.0f) return " 0";  // also -0

  const Rounded r = roundToSignificantDigits(std::fabs(static_cast<double>(value)));
  const int d = static_cast<int>(r.digits.size());
  const int e = r.exponent;
  if (e <= 6 && e - d >= -8) return sign + fixedForm(r);
  return sign + scientificForm(r);
}

}  // namespace schemes
