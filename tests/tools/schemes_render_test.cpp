// schemes-render as a process: its options, exit statuses, error log and
// the picture it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "tests/test_support/png_reading.h"
#include "tests/test_support/render_directory.h"

namespace schemes {
namespace {

namespace fs = std::filesystem;

using SchemesRender = RenderInDirectory;

// The screen of the same keys through the palette, as RGB bytes.
std::vector<png_byte> expectedRgb(const std::string& keys) {
  HeadlessRun run(keys);
  run.run();
  std::vector<png_byte> rgb;
  for (const std::uint8_t index : run.console().screenImage()) {
    const std::uint32_t colour = run.console().palette()[index];
    rgb.insert(rgb.end(), {static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                           static_cast<png_byte>(colour)});
  }
  return rgb;
}

TEST_F(SchemesRender, WritesTheFinishedDiagram) {
  const RenderProcess result = render("24 2 5 -o s.png");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  const Picture picture = readPng(dir / "s.png");
  EXPECT_EQ(picture.width, 640u);
  EXPECT_EQ(picture.height, 350u);
  EXPECT_EQ(picture.rgb, expectedRgb(valueKeys({"24", "2", "5"})));

  // The default name, and the same picture from the keys themselves.
  EXPECT_EQ(render("--keys 24\\r2\\r5\\r").status, 0);
  EXPECT_EQ(readPng(dir / "scheme.png").rgb, picture.rgb);
}

TEST_F(SchemesRender, ScalesWithNearestNeighbourPixels) {
  ASSERT_EQ(render("24 2 5 --scale 3 -o big.png").status, 0);
  ASSERT_EQ(render("24 2 5 -o small.png").status, 0);
  const Picture big = readPng(dir / "big.png");
  const Picture small = readPng(dir / "small.png");
  ASSERT_EQ(big.width, 1920u);
  ASSERT_EQ(big.height, 1050u);
  for (const auto& [x, y] : {std::pair{44, 200}, std::pair{0, 0}, std::pair{639, 349},
                            std::pair{322, 100}}) {
    for (int c = 0; c < 3; ++c) {
      const png_byte expected = small.rgb[(static_cast<std::size_t>(y) * 640 + x) * 3 + c];
      EXPECT_EQ(big.rgb[(static_cast<std::size_t>(y * 3 + 2) * 1920 + x * 3 + 1) * 3 + c], expected);
    }
  }
  // A scale written with its sign is the same scale.
  ASSERT_EQ(render("24 2 5 --scale +3 -o signed.png").status, 0);
  EXPECT_EQ(readPng(dir / "signed.png").rgb, big.rgb);
}

TEST_F(SchemesRender, KeysAreTypedOneAtATimeWithEscapes) {
  // "2x4" types 24 (x is refused), Backspace takes the 9 back, and the
  // '+' keys after the entries only make the drawing faster.
  ASSERT_EQ(render("--keys=2x4\\r29\\b\\r5\\r+++\\t- -o keys.png").status, 0);
  EXPECT_EQ(readPng(dir / "keys.png").rgb, expectedRgb(valueKeys({"24", "2", "5"})));
}

TEST_F(SchemesRender, ADoubledBackslashTypesOneBackslashAndALoneOneAtTheEndIsRefused) {
  // "2\\4" types 2, a backslash (refused by the entry) and 4; "\\r" is a
  // backslash and an r, not Enter, so the second entry never ends and the
  // picture is that of the entry of p' holding 2.
  ASSERT_EQ(runSchemesRender({"--keys=2\\\\4\\r2\\\\r", "-o", "slashes.png"}, dir).status, 0);
  EXPECT_EQ(readPng(dir / "slashes.png").rgb, expectedRgb("24\r2"));

  for (const std::string keys : {"24\\", "24\\r2\\r5\\r\\\\\\"}) {
    const RenderProcess result = runSchemesRender({"--keys=" + keys, "-o", "lone.png"}, dir);
    EXPECT_EQ(result.status, 2) << keys;
    EXPECT_EQ(result.errors.find("schemes-render: --keys: a lone backslash at the end"), 0u)
        << result.errors;
    EXPECT_FALSE(fs::exists(dir / "lone.png")) << keys;
  }
}

TEST_F(SchemesRender, EveryWordAfterADoubleDashIsAValue) {
  // Options before the "--", values after it, even those that look like
  // options: "-o" as y1 types a minus sign (the o is refused).
  ASSERT_EQ(runSchemesRender({"-o", "dashes.png", "--", "-24", "-.5", "5"}, dir).status, 0);
  EXPECT_EQ(readPng(dir / "dashes.png").rgb, expectedRgb(valueKeys({"-24", "-.5", "5"})));
  ASSERT_EQ(runSchemesRender({"--output=word.png", "24", "2", "--", "-o"}, dir).status, 0);
  EXPECT_EQ(readPng(dir / "word.png").rgb, expectedRgb(valueKeys({"24", "2", "-o"})));
  EXPECT_FALSE(fs::exists(dir / "scheme.png"));

  // An option after the "--" is a value too: one too many here.
  const RenderProcess tooMany = runSchemesRender({"24", "2", "5", "--", "--scale"}, dir);
  EXPECT_EQ(tooMany.status, 2);
  EXPECT_NE(tooMany.errors.find("too many arguments"), std::string::npos) << tooMany.errors;
}

TEST_F(SchemesRender, NegativeValuesAreValuesNotOptions) {
  const RenderProcess result = render("-24 -.5 5 -o neg.png");
  EXPECT_EQ(result.status, 0) << result.errors;
  const Picture picture = readPng(dir / "neg.png");
  EXPECT_EQ(picture.rgb, expectedRgb(valueKeys({"-24", "-.5", "5"})));
}

TEST_F(SchemesRender, ErrorDialogsAreLoggedAndAnsweredByThePolicy) {
  const RenderProcess continued = render("6 1 3 -o six.png");
  EXPECT_EQ(continued.status, 0);
  EXPECT_EQ(continued.errors, "Unhandled Error #5, Line:426, Illegal function call\n");

  const RenderProcess ended = render("1002 1 3 --on-error end -o big.png");
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(ended.errors, "Unhandled Error #9, Line:95, Subscript out of range\n");
  EXPECT_TRUE(fs::exists(dir / "big.png"));

  // After N dialogs the next one is answered End.
  const RenderProcess limited = render("1200 1 3 --max-errors 2 -o limited.png");
  EXPECT_EQ(limited.status, 0);
  EXPECT_EQ(limited.errors,
            "Unhandled Error #9, Line:95, Subscript out of range\n"
            "Unhandled Error #9, Line:95, Subscript out of range\n"
            "Unhandled Error #9, Line:95, Subscript out of range\n");
}

TEST_F(SchemesRender, RefusesBadCommandLinesWithStatus2) {
  const char* bad[] = {
      "",                            // missing arguments
      "24 2",                        // one missing
      "24 2 5 6",                    // one too many
      "24 2 5 --frobnicate",         // unknown option
      "24 2 5 --scale 9",            // scale out of range
      "24 2 5 --scale x",
      "24 2 5 --on-error maybe",
      "24 2 5 --max-errors -1",
      "24 2 5 -o",                   // option without its value
      "--keys a\\q",               // unknown escape
      "--keys 24\\r 2",            // keys and values together
      "24 2 5 -o /nonexistent/dir/x.png",  // unwritable file
  };
  for (const char* arguments : bad) {
    const RenderProcess result = render(arguments);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_NE(result.errors.find("schemes-render: "), std::string::npos) << arguments;
  }
  EXPECT_EQ(render("--help").status, 0);
  EXPECT_EQ(render("-h").status, 0);
  EXPECT_EQ(render("--version").status, 0);
}

}  // namespace
}  // namespace schemes
