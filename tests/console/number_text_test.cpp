#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "tests/test_support/float_specials.h"
#include "tests/test_support/number_entry_rule.h"

namespace schemes {
namespace {

constexpr float kDenormMin = std::numeric_limits<float>::denorm_min();

uint32_t bitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float fromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

struct TextCase {
  std::string text;
  bool valid;
  float value;  // compared bit for bit, so -0 and 0 differ
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << '\'' << c.text << '\'';
}

TextCase accepted(std::string text, float value) {
  return {std::move(text), true, value};
}
TextCase refused(std::string text) {
  return {std::move(text), false, 0.0f};
}

class NumberTextTable : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTable, ValidityAndValue) {
  const TextCase& c = GetParam();
  const NumberText result = checkNumberText(c.text);
  EXPECT_EQ(result.valid, c.valid) << '\'' << c.text << '\'';
  EXPECT_EQ(bitsOf(result.value), bitsOf(c.value))
      << '\'' << c.text << "' gives " << result.value << ", expected " << c.value;
}

std::string textCaseName(const testing::TestParamInfo<TextCase>& info) {
  return "case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(
    Form, NumberTextTable,
    testing::Values(
        accepted("", 0.0f), accepted("24", 24.0f), accepted("-24", -24.0f), accepted("0", 0.0f),
        accepted("-0", -0.0f), accepted("0.5", 0.5f), accepted("-0.25", -0.25f),
        accepted(".5", 0.5f), accepted("-.25", -0.25f), accepted("4.", 4.0f), accepted("0.", 0.0f),
        accepted("0.0", 0.0f), accepted("1.0", 1.0f), accepted("5E3", 5000.0f),
        accepted("5.0E3", 5000.0f), accepted("5e3", 5000.0f), accepted("5E+3", 5000.0f),
        accepted("5E-3", 0.005f), accepted(".5E1", 5.0f), accepted("-.5e-1", -0.05f),
        accepted("0.1", 0.1f), accepted("1.1", 1.1f), accepted("16777217", 16777216.0f),
        // Texts that may still be completed; an open exponent keeps the mantissa's value.
        accepted("-", 0.0f), accepted(".", 0.0f), accepted("-.", 0.0f), accepted("1E", 1.0f),
        accepted("1E-", 1.0f), accepted("1E+", 1.0f), accepted("1.5e+", 1.5f),
        accepted("-2e", -2.0f), accepted(".5E", 0.5f),
        // Leading zeros and exponent zeros.
        refused("05"), refused("00"), refused("-05"), refused("0E1"), refused("0e"),
        refused("00.5"), accepted("1E0", 1.0f), accepted("1E-0", 1.0f), accepted("1E10", 1e10f),
        refused("1E05"), refused("1E-05"), refused("1E00"),
        // The exponent letter needs a digit before it, not directly the point.
        refused("5.E3"), refused("5.E"), refused("E3"), refused("e"), refused(".E3"), refused("-E"),
        refused("-.E1"),
        // Everything that is not the form.
        refused("+1"), refused("+"), refused("1D3"), refused("1d3"), refused("D"), refused(" 1"),
        refused("1 "), refused("1-"), refused("--1"), refused("-+1"), refused("1..2"),
        refused("1.2.3"), refused("1E3.5"), refused("1E3E"), refused("1e--3"), refused("1E+-3"),
        refused("1E3-"), refused("abc"), refused("inf"), refused("nan"), refused("0x10"),
        refused("1f"), refused("%"), refused("1\""),
        // The comma, even where the rest would be fine.
        refused(","), refused("1,5"), refused("1,"), refused("\"1,5")),
    textCaseName);

// A text in double quotes is tested without them.
INSTANTIATE_TEST_SUITE_P(Quotes, NumberTextTable,
                         testing::Values(accepted("\"", 0.0f), accepted("\"\"", 0.0f),
                                         accepted("\"12", 12.0f), accepted("\"12\"", 12.0f),
                                         accepted("\"-.5E1\"", -5.0f), accepted("\"1E-\"", 1.0f),
                                         refused("\"12\"3"), refused("\"12\" "), refused("\"\"\""),
                                         refused("\"\"1"), refused("\"05\""), refused("\"+1\""),
                                         refused("\" 1"), refused("\"\"\"1")),
                         textCaseName);

std::string repeated(char c, size_t n) {
  return std::string(n, c);
}

INSTANTIATE_TEST_SUITE_P(
    RangeAndDigits, NumberTextTable,
    testing::Values(
        // The top of single precision, X = 39.
        accepted("3.402823E38", 3.402823e38f), refused("3.402824E38"), refused("4E38"),
        refused("3.5E38"), accepted("3.4E38", 3.4e38f), accepted("3E38", 3e38f),
        accepted("9E37", 9e37f), refused("1E39"), accepted("-3.402823E38", -3.402823e38f),
        refused("-3.402824E38"), refused("4.05E38"), accepted("3.05E38", 3.05e38f),
        accepted(".3402823E39", 3.402823e38f), refused(".3402824E39"),
        accepted("0.3402823E39", 3.402823e38f),
        accepted("340282300000000000000000000000000000000", 3.402823e38f),
        refused("340282400000000000000000000000000000000"),
        refused("1000000000000000000000000000000000000000"),
        // The digit rules let a few texts beyond FLT_MAX through; their nearest
        // single-precision value is infinite.
        accepted("3.4028236E38", kInf), accepted("-3.4028239E38", -kInf),
        accepted("3402823" + repeated('9', 32), kInf),
        // The bottom, X = -44; only the first digits are compared.
        accepted("1.401298E-45", kDenormMin), refused("1.401297E-45"),
        accepted("-1.401298E-45", -kDenormMin), accepted("1.5E-45", kDenormMin),
        accepted("1E-45", kDenormMin), accepted("1.4E-45", kDenormMin),
        accepted("1.40E-45", kDenormMin), refused("1.400E-45"), refused("1.3E-45"),
        refused("1E-46"), accepted("2.8E-45", 2.0f * kDenormMin), accepted("2.01E-45", kDenormMin),
        refused("1.01E-45"), accepted("0.001401298E-42", kDenormMin), refused("0.001401297E-42"),
        accepted(".00001401298E-40", kDenormMin), accepted("1E-44", 1e-44f),
        // Zeros after the point: 43 are fine, 44 are refused whatever follows.
        accepted("." + repeated('0', 43), 0.0f), refused("." + repeated('0', 44)),
        refused("0." + repeated('0', 44)), refused("-." + repeated('0', 44) + "E50"),
        accepted("." + repeated('0', 43) + "1", 1e-44f),
        accepted("." + repeated('0', 42) + "1E5", 1e-38f),
        // Digits with a fraction: at most 8 in all, or 8 after the zeros.
        accepted("1234567.8", 1234567.8f), refused("1234567.89"), refused("12345678.9"),
        accepted("12345678.", 12345678.0f), accepted("12345678.0", 12345678.0f),
        refused("12345678.00"), accepted("1.0000000", 1.0f), refused("1.00000000"),
        accepted(".12345678", 0.12345678f), refused(".123456789"),
        accepted(".00012345678", 0.00012345678f), refused(".000123456789"),
        accepted("." + repeated('0', 20), 0.0f), accepted("0.0000000000", 0.0f),
        // Without a fraction the integer part may be long.
        accepted("123456789", 123456789.0f), accepted("1" + repeated('0', 38), 1e38f),
        accepted("1" + repeated('0', 38) + "E-1", 1e37f),
        accepted("1" + repeated('0', 100) + "E-95", 1e5f),
        // The rules set no length: 255 characters and more (the entry holds 255).
        accepted("1" + repeated('0', 249) + "E-245", 1e4f),
        accepted("1" + repeated('0', 250) + "E-246", 1e4f),
        // 16777217.00000000001 lies just above the midpoint between two floats:
        // converted once it goes up, through double precision it would go down.
        accepted("1677721700000000001E-11", 16777218.0f),
        accepted("35" + repeated('0', 37) + "E-1", 3.5e37f), refused("35" + repeated('0', 37)),
        // Exponents with hundreds of digits stay refused, and a zero ignores its exponent.
        refused("1E" + repeated('9', 250)), refused("1E-" + repeated('9', 250)),
        refused("1E" + repeated('4', 10)), accepted("0.0E" + repeated('9', 250), 0.0f),
        accepted(".000E-" + repeated('7', 250), 0.0f)),
    textCaseName);

// Values worked out by hand, as sign, exponent field and 23 fraction bits,
// where the rounding decides.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, NumberTextTable,
    testing::Values(
        // 0.1 = 1.6 x 2^-4; 0.6 x 2^23 = 5033164.8 rounds up to 0x4CCCCD.
        accepted("0.1", fromBits(0x3DCCCCCD)), accepted("-.1", fromBits(0xBDCCCCCD)),
        // 2^24 + 1 and 2^24 + 3 lie halfway between two neighbours 2 apart:
        // to the even fraction, 2^24 (0x4B800000) and 2^24 + 4 (0x4B800002).
        accepted("16777217", fromBits(0x4B800000)), accepted("16777219", fromBits(0x4B800002)),
        // 3.4028235E38 lies below the midpoint 3.40282357E38 between the
        // largest finite value (0x7F7FFFFF) and 2^128; 3.4028236E38 above it.
        accepted("3.4028235E38", fromBits(0x7F7FFFFF)),
        accepted("3.4028236E38", fromBits(0x7F800000)),
        // The smallest normal value is 1.17549435E-38 (0x00800000); the largest
        // below it 1.17549421E-38 (0x007FFFFF): 1.1754943E-38 is nearer the first.
        accepted("1.1754943E-38", fromBits(0x00800000)),
        accepted("1.1754942E-38", fromBits(0x007FFFFF)),
        // Steps of 2^-149 = 1.4012985E-45 at the bottom: 2.1E-45 lies below the
        // midpoint 2.1019477E-45 between one and two steps, 2.11E-45 above it.
        accepted("2.1E-45", fromBits(0x00000001)), accepted("2.11E-45", fromBits(0x00000002)),
        // 1.5 x 2^-1 = .75 and 1.25 x 2^1 = 2.5 are exact.
        accepted(".75", fromBits(0x3F400000)), accepted("25E-1", fromBits(0x40200000))),
    textCaseName);

// ---- Property checks over random texts ----

// Puts into `body` the text without its double quotes; false when something
// follows the closing quote.
bool unquote(const std::string& text, std::string& body) {
  body = text;
  if (body.empty() || body[0] != '"') return true;
  body.erase(0, 1);
  const size_t closing = body.find('"');
  if (closing == std::string::npos) return true;
  if (closing + 1 != body.size()) return false;
  body.erase(closing);
  return true;
}

// Whether a text has the number form, read by a small state machine. Every
// state accepts: each prefix of a text of the form is of the form too.
bool hasNumberForm(const std::string& body) {
  enum State { kStart, kMinus, kInteger, kPoint, kFraction, kLetter, kSign, kExponent, kNone };
  State state = kStart;
  for (char c : body) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = c == 'E' || c == 'e';
    switch (state) {
      case kStart:
        state = c == '-' ? kMinus : digit ? kInteger : c == '.' ? kPoint : kNone;
        break;
      case kMinus:
        state = digit ? kInteger : c == '.' ? kPoint : kNone;
        break;
      case kInteger:
        state = digit ? kInteger : c == '.' ? kPoint : letter ? kLetter : kNone;
        break;
      case kPoint:
        state = digit ? kFraction : kNone;
        break;
      case kFraction:
        state = digit ? kFraction : letter ? kLetter : kNone;
        break;
      case kLetter:
        state = digit ? kExponent : (c == '+' || c == '-') ? kSign : kNone;
        break;
      case kSign:
        state = digit ? kExponent : kNone;
        break;
      case kExponent:
        state = digit ? kExponent : kNone;
        break;
      case kNone:
        break;
    }
  }
  return state != kNone;
}

// The refusals that no appended character can undo: comma, text after the
// closing quote, the form, a leading 0 not followed by the point, an exponent
// starting with 0 followed by a digit, and 44 zeros after the point.
bool isMalformed(const std::string& text) {
  std::string body;
  if (text.find(',') != std::string::npos || !unquote(text, body)) return true;
  if (!hasNumberForm(body)) return true;

  const size_t first = body.rfind('-', 0) == 0 ? 1 : 0;
  if (body.size() > first + 1 && body[first] == '0' && body[first + 1] != '.') return true;
  size_t exponent = body.find_first_of("Ee");
  if (exponent != std::string::npos) {
    exponent = body.find_first_not_of("+-", exponent + 1);
    if (exponent != std::string::npos && body.size() > exponent + 1 && body[exponent] == '0') {
      return true;
    }
  }
  const size_t point = body.find('.');
  return point != std::string::npos && body.compare(point + 1, 44, std::string(44, '0')) == 0;
}

// The significant digits of a text of the form (mantissa only, no leading zeros).
std::string significantDigits(const std::string& body) {
  std::string digits;
  for (char c : body) {
    if (c == 'E' || c == 'e') break;
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  digits.erase(0, digits.find_first_not_of('0'));
  return digits;
}

class RandomTexts {
 public:
  explicit RandomTexts(uint32_t seed) : random_(seed) {}

  // Mostly texts of the number form near the range limits, some with a stray
  // character, some in quotes.
  std::string next() {
    std::string text;
    if (chance(30)) text += '-';
    const size_t integerLength = below(chance(10) ? 45 : 10);
    for (size_t i = 0; i < integerLength; ++i) text += digit(i == 0 ? 85 : 20);
    if (chance(50)) {
      text += '.';
      const size_t zeros = chance(10) ? 40 + below(6) : below(4);
      text += std::string(zeros, '0');
      const size_t fractionLength = below(10);
      for (size_t i = 0; i < fractionLength; ++i) text += digit(20);
    }
    if (chance(50)) {
      text += chance(50) ? 'E' : 'e';
      if (chance(60)) text += chance(50) ? '-' : '+';
      const size_t exponentLength = below(4);
      for (size_t i = 0; i < exponentLength; ++i) text += digit(i == 0 ? 15 : 10);
    }
    if (chance(15)) {
      const size_t at = below(static_cast<uint32_t>(text.size() + 1));
      text.insert(at, 1, anyCharacter());
    }
    if (chance(10)) text = '"' + text + (chance(50) ? "\"" : "");
    return text;
  }

  std::string suffix() {
    std::string text;
    const size_t length = 1 + below(3);
    for (size_t i = 0; i < length; ++i) text += anyCharacter();
    return text;
  }

 private:
  bool chance(uint32_t percent) { return random_() % 100 < percent; }
  size_t below(uint32_t n) { return random_() % n; }
  char digit(uint32_t nonZeroPercent) {
    return chance(nonZeroPercent) ? static_cast<char>('1' + below(9)) : '0';
  }
  char anyCharacter() {
    static const char kCharacters[] = "0123456789.eE+-\",Dd x";
    return kCharacters[below(sizeof kCharacters - 1)];
  }

  std::mt19937 random_;
};

TEST(NumberTextProperty, MalformedTextsStayRefusedAndValidTextsConvertExactly) {
  RandomTexts texts(7130u);
  int malformedCount = 0;
  int validCount = 0;
  int rangeRefusals = 0;
  for (int n = 0; n < 4000; ++n) {
    const std::string text = texts.next();
    const NumberText result = checkNumberText(text);
    EXPECT_EQ(result.valid, entry_rule::accepts(text)) << '\'' << text << '\'';
    if (isMalformed(text)) {
      ++malformedCount;
      ASSERT_FALSE(result.valid) << '\'' << text << '\'';
      for (int k = 0; k < 3; ++k) {
        const std::string longer = text + texts.suffix();
        ASSERT_FALSE(checkNumberText(longer).valid) << '\'' << longer << '\'';
      }
      continue;
    }

    std::string body;
    unquote(text, body);
    const std::string digits = significantDigits(body);
    if (!result.valid) {
      // Only the range and digit rules are left, and they need a non-zero digit.
      ASSERT_FALSE(digits.empty()) << '\'' << text << '\'';
      ++rangeRefusals;
      continue;
    }
    ++validCount;
    // The nearest single-precision value, checked exactly; an open exponent
    // ("1E-") leaves the mantissa's value.
    EXPECT_TRUE(entry_rule::isValueOf(text, result.value))
        << '\'' << text << "' gives " << result.value;
    if (!digits.empty()) {
      EXPECT_NE(result.value, 0.0f) << '\'' << text << '\'';
      // Beyond FLT_MAX only through the digits after the compared first seven.
      if (std::isinf(result.value)) {
        EXPECT_TRUE(digits.size() > 7 && digits.compare(0, 7, "3402823") == 0)
            << '\'' << text << '\'';
      }
    }
  }
  // The generator really reaches all three kinds of texts.
  EXPECT_GT(malformedCount, 400);
  EXPECT_GT(validCount, 400);
  EXPECT_GT(rangeRefusals, 100);
}

}  // namespace
}  // namespace schemes
