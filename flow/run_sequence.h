// The whole life of the program: header, legend, parameters, tables, slot
// grid, the three phases, the finish and the end prompt.
#pragma once

#include <string_view>

#include "winding/run.h"

namespace schemes {

inline constexpr std::string_view kWindowTitle = "SCHEMES: LAP, SINGLE LAYER, SHORT PITCH WINDING";
inline constexpr std::string_view kCreditLine =
    "         Schemes 2026: diagrams of stator windings, schemes.example.org";
inline constexpr std::string_view kSpeedHint =
    " Change speed: for 2 x speed press (+), for 0,5 x speed press (-) ";

// Runs the steps of the program; never returns (the last step ends it).
[[noreturn]] void runSequence(Run& run);

// Runs the program and returns once it has ended.
void runProgram(Run& run);

}  // namespace schemes
