#include "console/light_palette.h"

#include <algorithm>
#include <cmath>

namespace schemes {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kDarkBlue = 0x000055;

// The inks' luminance goes up to this (white's own would be 1): 0.178 reads
// at 4.6 : 1 against white, a little above 4.5 : 1 so that rounding to whole
// channel values cannot take an ink below it.
constexpr double kLightestInk = 0.178;

// Dark yellow reads as olive. As the standard palette shows brown (AA 55 00)
// in place of dark yellow, the yellows' inks lean to amber: the lead of
// their green over their blue, in linear light, is halved.
constexpr double kAmberGreenLead = 0.5;

// sRGB channel value 0..255 <-> linear light 0..1.
double linearLight(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint32_t channelValue(double light) {
  const double v = std::clamp(light, 0.0, 1.0);
  const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
  return static_cast<std::uint32_t>(std::lround(c * 255.0));
}

}  // namespace

std::uint32_t lightCounterpart(std::uint32_t rgb) {
  rgb &= 0xFFFFFFu;
  if (rgb == 0 || rgb == kDarkBlue) return kWhite;
  int channels[3] = {static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
                     static_cast<int>(rgb & 0xFF)};
  const int turn =
      255 - *std::max_element(channels, channels + 3) - *std::min_element(channels, channels + 3);
  // The lightness turned over, hue and saturation kept: each channel c
  // becomes c + 255 - max - min. Within the 64 colours this pairs white with
  // black, FF 55 55 with AA 00 00, 55 55 FF with 00 00 AA, and so on.
  for (int& c : channels) c += turn;
  double light[3];
  for (int i = 0; i < 3; ++i) light[i] = linearLight(channels[i]);
  if (channels[0] == channels[1] && channels[1] > channels[2]) {
    light[1] = light[2] + (light[1] - light[2]) * kAmberGreenLead;
  }
  const double luminance = 0.2126 * light[0] + 0.7152 * light[1] + 0.0722 * light[2];
  if (luminance == 0.0) return 0;
  // Onto the inks: luminance Y becomes kLightestInk * sqrt(Y), each channel
  // scaled alike in linear light, so that the hue stays. The square root
  // keeps the dark inks apart from black.
  const double scale = kLightestInk * std::sqrt(luminance) / luminance;
  return channelValue(light[0] * scale) << 16 | channelValue(light[1] * scale) << 8 |
         channelValue(light[2] * scale);
}

Palette lightPalette(const Palette& standard) {
  Palette light{};
  std::transform(standard.begin(), standard.end(), light.begin(), lightCounterpart);
  return light;
}

}  // namespace schemes
