#include "console/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace schemes {
namespace {

struct FormatCase {
  float value;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  char exact[40];
  std::snprintf(exact, sizeof exact, "%.17g", static_cast<double>(c.value));
  *os << exact << " -> '" << c.text << '\'';
}

class FormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, GivesTheText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
}

std::string formatCaseName(const testing::TestParamInfo<FormatCase>& info) {
  return "case" + std::to_string(info.index);
}

// The program's own examples.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatTable,
    testing::Values(FormatCase{15.0f, " 15"}, FormatCase{2.5f, " 2.5"}, FormatCase{0.5f, " .5"},
                    FormatCase{-0.25f, "-.25"}, FormatCase{1234567.0f, " 1234567"},
                    FormatCase{12345678.0f, " 1.234568E+07"}, FormatCase{0.0000001f, " .0000001"},
                    FormatCase{0.00000001f, " 1E-08"}, FormatCase{1.5e-7f, " 1.5E-07"},
                    FormatCase{4.0f / 3.0f, " 1.333333"}),
    formatCaseName);

// Zero, signs and the values that are not ordinary numbers.
INSTANTIATE_TEST_SUITE_P(
    Special, FormatTable,
    testing::Values(FormatCase{0.0f, " 0"}, FormatCase{-0.0f, " 0"}, FormatCase{1.0f, " 1"},
                    FormatCase{-1.0f, "-1"}, FormatCase{-2.5f, "-2.5"},
                    FormatCase{std::numeric_limits<float>::infinity(), " Inf"},
                    FormatCase{-std::numeric_limits<float>::infinity(), "-Inf"},
                    FormatCase{std::numeric_limits<float>::quiet_NaN(), " NaN"},
                    FormatCase{-std::numeric_limits<float>::quiet_NaN(), " NaN"},
                    FormatCase{FLT_MAX, " 3.402823E+38"}, FormatCase{-FLT_MAX, "-3.402823E+38"},
                    FormatCase{FLT_MIN, " 1.175494E-38"},
                    FormatCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
                    FormatCase{-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"}),
    formatCaseName);

// Where fixed notation ends: e <= 6 and e - d >= -8.
INSTANTIATE_TEST_SUITE_P(
    FixedOrScientific, FormatTable,
    testing::Values(FormatCase{9999999.0f, " 9999999"}, FormatCase{1000000.0f, " 1000000"},
                    FormatCase{10000000.0f, " 1E+07"}, FormatCase{-10000000.0f, "-1E+07"},
                    FormatCase{12000000.0f, " 1.2E+07"}, FormatCase{123456.7f, " 123456.7"},
                    FormatCase{100.25f, " 100.25"}, FormatCase{0.1234567f, " .1234567"},
                    FormatCase{0.01234567f, " 1.234567E-02"}, FormatCase{0.0123f, " .0123"},
                    FormatCase{0.000000123f, " 1.23E-07"}, FormatCase{-0.0000001f, "-.0000001"},
                    FormatCase{-0.00000001f, "-1E-08"}, FormatCase{0.000001f, " .000001"},
                    FormatCase{0.0000012f, " .0000012"}, FormatCase{0.00000123f, " 1.23E-06"},
                    FormatCase{-1.5e-7f, "-1.5E-07"}, FormatCase{1e-10f, " 1E-10"},
                    FormatCase{1e10f, " 1E+10"}, FormatCase{-12345678.0f, "-1.234568E+07"}),
    formatCaseName);

// Rounding works on the exact binary value; exact halves go away from zero,
// and 9999999.5 carries into the next decade.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatTable,
    testing::Values(
        // 0.1f is 0.100000001490116..., 0.3f is 0.300000011920929...
        FormatCase{0.1f, " .1"}, FormatCase{0.3f, " .3"}, FormatCase{1.1f, " 1.1"},
        FormatCase{16777215.0f, " 1.677722E+07"},
        // Exact ties at the 8th digit: half even would give 1.007812 and 12345660.
        FormatCase{1.0078125f, " 1.007813"}, FormatCase{-1.0078125f, "-1.007813"},
        FormatCase{12345665.0f, " 1.234567E+07"}, FormatCase{-12345665.0f, "-1.234567E+07"},
        FormatCase{0.00048828125f, " 4.882813E-04"},
        // Just below a tie (3.45597049999923...E-06, 5.07164849999492...E+20)
        // and just above one (1.46684050559...E-02): the exact digits decide.
        FormatCase{3.4559705e-06f, " 3.45597E-06"}, FormatCase{5.0716485e+20f, " 5.071648E+20"},
        FormatCase{0.0146684051f, " 1.466841E-02"},
        // 9.99999950273...E-33, 9.99999950687...E-17 and 9.99999968265...E-23
        // round up to a power of ten.
        FormatCase{9.9999995e-33f, " 1E-32"}, FormatCase{9.99999951e-17f, " 1E-16"},
        FormatCase{-9.9999995e-33f, "-1E-32"}, FormatCase{9.99999968e-23f, " 1E-22"},
        // Its neighbour 9.99999905...E-23 stays below the carry.
        FormatCase{9.99999905e-23f, " 9.999999E-23"},
        // 9999999.5 is not a float: it is 10000000 once stored.
        FormatCase{9999999.5f, " 1E+07"}),
    formatCaseName);

// True when the exact value lies half way between two 7-digit decimals.
bool isExactTie(double magnitude) {
  char exact[160];
  std::snprintf(exact, sizeof exact, "%.120e", magnitude);  // "d.dddddd5000...e+XX"
  const char* rest = exact + 9;
  return exact[8] == '5' && std::strspn(rest, "0") == std::strcspn(rest, "e");
}

// Over random floats, the text is the value rounded to 7 digits: glibc's
// correctly rounded "%.6e" gives the same digits except at an exact tie, where
// glibc rounds to even and the program away from zero. The form is fixed
// exactly when e <= 6 and e - d >= -8.
TEST(FormatNumberProperty, RoundsToSevenDigitsAndChoosesTheForm) {
  std::mt19937 random(20240611u);
  int awayFromEven = 0;
  for (int n = 0; n < 20000; ++n) {
    float value;
    if (n % 4 == 0) {
      // Short binary fractions make exact ties common.
      value = static_cast<float>(random() % 100000000u) / static_cast<float>(1u << (random() % 24));
    } else {
      const uint32_t bits = static_cast<uint32_t>(random());
      std::memcpy(&value, &bits, sizeof value);
    }
    if (!std::isfinite(value) || value == 0.0f) continue;

    const std::string text = formatNumber(value);
    ASSERT_EQ(text[0], std::signbit(value) ? '-' : ' ') << text;
    const double magnitude = std::fabs(static_cast<double>(value));
    const double shown = std::strtod(text.c_str() + 1, nullptr);

    char nearestText[40];
    std::snprintf(nearestText, sizeof nearestText, "%.6e", magnitude);
    const double nearest = std::strtod(nearestText, nullptr);
    if (shown != nearest) {
      ASSERT_TRUE(isExactTie(magnitude)) << text << " for " << nearestText;
      EXPECT_GT(shown, nearest) << text;
      ++awayFromEven;
    }

    // e and d of the rounded value, read back from the text's own value.
    char shownText[40];
    std::snprintf(shownText, sizeof shownText, "%.6e", shown);
    const int e = std::atoi(std::strchr(shownText, 'e') + 1);
    std::string mantissa(shownText, 8);
    mantissa.erase(1, 1);
    const int d = static_cast<int>(mantissa.find_last_not_of('0') + 1);
    const bool fixed = e <= 6 && e - d >= -8;
    EXPECT_EQ(text.find('E') == std::string::npos, fixed) << text;
    if (fixed && e < 0) {
      EXPECT_EQ(text[1], '.') << text;  // no 0 before the point
    }
  }
  EXPECT_GT(awayFromEven, 10);  // the ties were really met
}

}  // namespace
}  // namespace schemes
