// Numbers on the command lines of schemes and schemes-render: written as a
// user may write them, with a '+' before them too, as a page's link takes
// them; anything else refused.
#include "console/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace schemes {
namespace {

TEST(CommandLineNumbers, AWholeNumberMayCarryItsSign) {
  const struct {
    std::string_view text;
    std::optional<int> value;
  } cases[] = {
      {"3", 3},
      {"+3", 3},
      {"-3", -3},
      {"03", 3},
      {"+06", 6},
      {"-6", -6},
      {"6", 6},
      {"7", std::nullopt},
      {"+7", std::nullopt},
      {"-7", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"++3", std::nullopt},
      {"+-3", std::nullopt},
      {"-+3", std::nullopt},
      {" 3", std::nullopt},
      {"3 ", std::nullopt},
      {"+ 3", std::nullopt},
      {"3.0", std::nullopt},
      {"+x", std::nullopt},
      {"0x3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(wholeNumberIn(c.text, -6, 6), c.value) << c.text;
}

TEST(CommandLineNumbers, OnlyASignBeforeADigitOrPointIsLeftOut) {
  EXPECT_EQ(withoutPlusSign("+5"), "5");
  EXPECT_EQ(withoutPlusSign("+.15"), ".15");
  EXPECT_EQ(withoutPlusSign("+"), "+");
  EXPECT_EQ(withoutPlusSign("++5"), "++5");
  EXPECT_EQ(withoutPlusSign("+-5"), "+-5");
  EXPECT_EQ(withoutPlusSign("+inf"), "+inf");
  EXPECT_EQ(withoutPlusSign("5"), "5");
}

}  // namespace
}  // namespace schemes
