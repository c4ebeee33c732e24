#pragma once

namespace schemes {

// The background of the headings and of the number entry: colour 8 of the
// program's palette.
inline constexpr int kBackgroundDarkBlue = 8;

}  // namespace schemes
