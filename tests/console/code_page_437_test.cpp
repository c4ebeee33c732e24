#include "console/code_page_437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace schemes {
namespace {

// The C library's own code page 437 converter, as an independent reading of
// the code page.
char32_t unicodeByIconv(std::uint8_t code) {
  const iconv_t converter = iconv_open("UTF-32LE", "CP437");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  char in[1] = {static_cast<char>(code)};
  unsigned char out[4] = {};
  char* inPointer = in;
  std::size_t inLeft = 1;
  char* outPointer = reinterpret_cast<char*>(out);
  std::size_t outLeft = sizeof out;
  const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || outLeft != 0) return 0xFFFFFFFF;
  return char32_t{out[0]} | char32_t{out[1]} << 8 | char32_t{out[2]} << 16 | char32_t{out[3]} << 24;
}

TEST(CodePage437, UpperHalfAgreesWithTheCLibrary) {
  for (int code = 0x80; code <= 0xFF; ++code) {
    SCOPED_TRACE(code);
    const auto byte = static_cast<std::uint8_t>(code);
    EXPECT_EQ(std::uint32_t{kCodePage437[byte]}, std::uint32_t{unicodeByIconv(byte)});
    // ... and typing that character gives the code back.
    EXPECT_EQ(codePage437FromUnicode(kCodePage437[byte]), byte);
  }
}

TEST(CodePage437, TypedCharacters) {
  struct Case {
    char32_t character;
    std::optional<std::uint8_t> code;
  };
  const Case cases[] = {
      {U' ', 0x20},     {U'+', 0x2B},      {U'~', 0x7E},      {U'\u00E9', 0x82},
      {U'\u03C0', 0xE3}, {U'\u00A0', 0xFF}, {U'\u2588', 0xDB},
      // Control characters, DEL, the look-alikes of the control codes (the
      // smiley of code 1), and what the code page lacks.
      {0x0D, std::nullopt},     {0x7F, std::nullopt},      {U'\u263A', std::nullopt},
      {U'\u20AC', std::nullopt}, {U'\u4E2D', std::nullopt}, {0x1F600, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codePage437FromUnicode(c.character), c.code) << std::hex << std::uint32_t{c.character};
  }
}

}  // namespace
}  // namespace schemes
