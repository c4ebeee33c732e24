// A second set of colours for a white page (projectors, print): the same
// screen, each colour shown by its light counterpart.
#pragma once

#include <cstdint>

#include "console/screen.h"

namespace schemes {

// The colour (0x00RRGGBB) shown on the white page in place of `rgb`.
// Black and the program's dark-blue background (00 00 55) become the white
// page itself. Every other colour becomes an ink that keeps its hue and reads
// at a contrast of at least 4.5 : 1 against white: what was bright on the
// dark page is dark on the white one (white becomes black), what was dim
// becomes a lighter ink. Apart from those two, distinct colours of the
// 64-colour set stay distinct.
std::uint32_t lightCounterpart(std::uint32_t rgb);

// Every entry replaced by its light counterpart, so that the program's own
// palette changes show through the counterparts.
Palette lightPalette(const Palette& standard);

}  // namespace schemes
