// The light palette, measured as a reader of the page would: WCAG contrast
// against the white page and CIEDE2000 differences, both computed here from
// the published formulas and checked against published values first.
#include "console/light_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace schemes {
namespace {

// ---- The measures ----------------------------------------------------------

struct Rgb {
  int r, g, b;
};

Rgb rgbOf(std::uint32_t colour) {
  return {static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
          static_cast<int>(colour & 0xFF)};
}

std::string hex(std::uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", colour);
  return text;
}

// sRGB component 0..255 to linear light (IEC 61966-2-1, as WCAG 2 uses it).
double linearized(int component) {
  const double c = component / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG 2 relative luminance and contrast ratio.
double relativeLuminance(std::uint32_t colour) {
  const Rgb c = rgbOf(colour);
  return 0.2126 * linearized(c.r) + 0.7152 * linearized(c.g) + 0.0722 * linearized(c.b);
}

double contrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
  double l, a, b;
};

// sRGB (D65) to XYZ to CIELAB with the D65 white.
Lab labOf(std::uint32_t colour) {
  const Rgb c = rgbOf(colour);
  const double r = linearized(c.r), g = linearized(c.g), b = linearized(c.b);
  const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  auto f = [](double t) {
    constexpr double epsilon = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
  };
  const double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}
double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// Hue angle 0..360 degrees of a CIELAB colour.
double hueAngle(const Lab& c) {
  const double h = degrees(std::atan2(c.b, c.a));
  return h < 0.0 ? h + 360.0 : h;
}

// CIEDE2000 (Sharma, Wu and Dalal 2005), kL = kC = kH = 1.
double deltaE2000(const Lab& one, const Lab& two) {
  const double pow25to7 = std::pow(25.0, 7.0);
  const double meanC = (std::hypot(one.a, one.b) + std::hypot(two.a, two.b)) / 2.0;
  const double g =
      0.5 * (1.0 - std::sqrt(std::pow(meanC, 7.0) / (std::pow(meanC, 7.0) + pow25to7)));
  const double a1 = (1.0 + g) * one.a, a2 = (1.0 + g) * two.a;
  const double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, two.b);
  auto hue = [](double b, double a) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = degrees(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1 = hue(one.b, a1), h2 = hue(two.b, a2);
  const double dL = two.l - one.l;
  const double dC = c2 - c1;
  double dh = 0.0;
  if (c1 * c2 != 0.0) {
    dh = h2 - h1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2.0));
  const double meanL = (one.l + two.l) / 2.0;
  const double meanCp = (c1 + c2) / 2.0;
  double meanH = h1 + h2;
  if (c1 * c2 != 0.0) {
    if (std::abs(h1 - h2) <= 180.0) {
      meanH = (h1 + h2) / 2.0;
    } else {
      meanH = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
  }
  const double t =
      1.0 - 0.17 * std::cos(radians(meanH - 30.0)) + 0.24 * std::cos(radians(2.0 * meanH)) +
      0.32 * std::cos(radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(radians(4.0 * meanH - 63.0));
  const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
  const double rC = 2.0 * std::sqrt(std::pow(meanCp, 7.0) / (std::pow(meanCp, 7.0) + pow25to7));
  const double sL =
      1.0 + 0.015 * std::pow(meanL - 50.0, 2.0) / std::sqrt(20.0 + std::pow(meanL - 50.0, 2.0));
  const double sC = 1.0 + 0.045 * meanCp;
  const double sH = 1.0 + 0.015 * meanCp * t;
  const double rT = -std::sin(radians(2.0 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double deltaE2000(std::uint32_t one, std::uint32_t two) {
  return deltaE2000(labOf(one), labOf(two));
}

// ---- The measures against published values -------------------------------

TEST(LightPaletteMeasures, DeltaE2000GivesTheValuesOfSharmaWuAndDalal) {
  struct Pair {
    Lab one, two;
    double expected;
  };
  const Pair pairs[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
      {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
      {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
  };
  for (const Pair& pair : pairs) {
    EXPECT_NEAR(deltaE2000(pair.one, pair.two), pair.expected, 5e-5);
    EXPECT_NEAR(deltaE2000(pair.two, pair.one), pair.expected, 5e-5);
  }
}

TEST(LightPaletteMeasures, LabAndContrastGiveTheirPublishedValues) {
  struct Colour {
    std::uint32_t rgb;
    Lab lab;
  };
  const Colour colours[] = {{0xFFFFFF, {100.0, 0.0, 0.0}},
                            {0xFF0000, {53.24, 80.09, 67.20}},
                            {0x00FF00, {87.73, -86.18, 83.18}},
                            {0x0000FF, {32.30, 79.19, -107.86}}};
  for (const Colour& colour : colours) {
    const Lab lab = labOf(colour.rgb);
    EXPECT_NEAR(lab.l, colour.lab.l, 0.01) << hex(colour.rgb);
    EXPECT_NEAR(lab.a, colour.lab.a, 0.01) << hex(colour.rgb);
    EXPECT_NEAR(lab.b, colour.lab.b, 0.01) << hex(colour.rgb);
  }
  EXPECT_DOUBLE_EQ(contrastRatio(0x000000, 0xFFFFFF), 21.0);
  // The grey that just fails 4.5 : 1 on white, and the one that just passes.
  EXPECT_NEAR(contrastRatio(0x777777, 0xFFFFFF), 4.48, 0.005);
  EXPECT_NEAR(contrastRatio(0x767676, 0xFFFFFF), 4.54, 0.005);
}

// ---- The palette ----------------------------------------------------------

constexpr std::uint32_t kPage = 0xFFFFFF;
constexpr std::uint32_t kDarkBlue = 0x000055;  // the 64-colour set's entry 8

// The palette while the program draws: entry 0 shows the dark-blue page.
Palette drawingPalette() {
  Palette palette = kMode9Palette;
  palette[0] = kDarkBlue;
  return palette;
}

TEST(LightPalette, BlackAndTheDarkBluePageBecomeTheWhitePage) {
  EXPECT_EQ(hex(lightCounterpart(0x000000)), "FFFFFF");
  EXPECT_EQ(hex(lightCounterpart(kDarkBlue)), "FFFFFF");
  // Before the program's first colour change entry 0 is black; after it,
  // dark blue: the page is white throughout.
  EXPECT_EQ(hex(lightPalette(kMode9Palette)[0]), "FFFFFF");
  EXPECT_EQ(hex(lightPalette(drawingPalette())[0]), "FFFFFF");
}

TEST(LightPalette, EveryColourTheProgramDrawsReadsAtFourAndAHalfToOne) {
  // Text 3, 11, 14, 15; phases 15, 12, 9; slot lines 3; pole-pair lines 2.
  const Palette light = lightPalette(drawingPalette());
  for (const int index : {2, 3, 9, 11, 12, 14, 15}) {
    const std::uint32_t ink = light[static_cast<std::size_t>(index)];
    EXPECT_GE(contrastRatio(ink, kPage), 4.5) << "colour " << index << ": " << hex(ink);
  }
}

TEST(LightPalette, EveryOtherColourOfTheSixtyFourIsAnInkOnTheWhitePage) {
  for (int n = 0; n < 64; ++n) {
    if (n == 0 || n == 8) continue;
    const std::uint32_t ink = lightCounterpart(basePalette[static_cast<std::size_t>(n)]);
    EXPECT_GE(contrastRatio(ink, kPage), 4.5) << "entry " << n << ": " << hex(ink);
  }
}

TEST(LightPalette, ThePhaseColoursDifferByTwentyOrMore) {
  const Palette light = lightPalette(drawingPalette());
  const std::uint32_t u = light[15], v = light[12], w = light[9];
  EXPECT_GE(deltaE2000(u, v), 20.0) << hex(u) << " " << hex(v);
  EXPECT_GE(deltaE2000(u, w), 20.0) << hex(u) << " " << hex(w);
  EXPECT_GE(deltaE2000(v, w), 20.0) << hex(v) << " " << hex(w);
}

TEST(LightPalette, DistinctColoursStayDistinct) {
  // All 64: only black and dark blue share a counterpart, the page.
  for (int m = 0; m < 64; ++m) {
    for (int n = m + 1; n < 64; ++n) {
      if (m == 0 && n == 8) continue;
      EXPECT_NE(lightCounterpart(basePalette[static_cast<std::size_t>(m)]),
                lightCounterpart(basePalette[static_cast<std::size_t>(n)]))
          << "entries " << m << " and " << n;
    }
  }
  // The sixteen colours on the screen stay clearly apart, 5 or more (about
  // five times the smallest difference one sees side by side).
  const Palette light = lightPalette(drawingPalette());
  for (std::size_t i = 0; i < 16; ++i) {
    for (std::size_t j = i + 1; j < 16; ++j) {
      EXPECT_GE(deltaE2000(light[i], light[j]), 5.0)
          << "colours " << i << " and " << j << ": " << hex(light[i]) << " " << hex(light[j]);
    }
  }
}

TEST(LightPalette, TheColoursKeepTheirHues) {
  const Palette standard = drawingPalette();
  const Palette light = lightPalette(standard);
  // White becomes black or nearly.
  EXPECT_LE(labOf(light[15]).l, 10.0) << hex(light[15]);
  // Light red, light blue, cyan, light cyan, green and yellow become darker
  // inks of the same hue; yellow leans to amber (towards orange, 60 degrees).
  struct Hue {
    int index;
    double lowest, highest;  // the ink's hue angle, degrees
  };
  const Hue hues[] = {{12, 20, 45},   {9, 290, 315}, {3, 185, 210},
                      {11, 185, 210}, {2, 125, 150}, {14, 70, 95}};
  for (const Hue& hue : hues) {
    const auto i = static_cast<std::size_t>(hue.index);
    const Lab ink = labOf(light[i]);
    EXPECT_GE(hueAngle(ink), hue.lowest) << "colour " << hue.index << ": " << hex(light[i]);
    EXPECT_LE(hueAngle(ink), hue.highest) << "colour " << hue.index << ": " << hex(light[i]);
    EXPECT_LT(ink.l, labOf(standard[i]).l) << "colour " << hue.index << ": " << hex(light[i]);
    EXPECT_GE(std::hypot(ink.a, ink.b), 20.0) << "colour " << hue.index << ": " << hex(light[i]);
  }
  // The light colours of the standard palette are darker on the white page
  // than their dim partners (bright on the dark page is dark on the white).
  for (std::size_t dim = 1; dim < 8; ++dim) {
    EXPECT_LT(labOf(light[dim + 8]).l, labOf(light[dim]).l)
        << "colours " << dim << " and " << dim + 8;
  }
}

TEST(LightPalette, TheProgramsPaletteChangesShowThroughTheCounterparts) {
  Palette palette = kMode9Palette;
  const Palette before = lightPalette(palette);
  palette[3] = basePalette[60];  // entry 3 now shows light red
  const Palette after = lightPalette(palette);
  EXPECT_EQ(hex(after[3]), hex(before[12]));
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 3) continue;
    EXPECT_EQ(after[i], before[i]) << "entry " << i;
  }
}

}  // namespace
}  // namespace schemes
