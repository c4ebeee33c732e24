// The help of schemes-render: what it does, then one line per option with
// its default (the options' own lines are declared with them).
#pragma once

#include <CLI/CLI.hpp>

namespace schemes {

// Gives the command line the help's words and layout.
void useRenderHelp(CLI::App& app);

}  // namespace schemes
