// The command line of schemes: the three values to type for the user, the
// speed keys, the palette and how the coil groups are joined.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "console/command_line.h"
#include "winding/group_connection.h"

namespace schemes {

struct WindowCommand {
  std::vector<std::string> values;  // none, or Z P Y1 as given
  int speed = 0;                    // -kFastestTypedSpeed .. kFastestTypedSpeed
  bool lightPalette = false;
  GroupConnection groups = GroupConnection::kAlternate;
};

// Help or version go to `out`, a usage error to `err`.
CommandLineResult<WindowCommand> parseWindowCommandLine(int argc, const char* const* argv,
                                                        std::ostream& out, std::ostream& err);

}  // namespace schemes
