// The command line of schemes: the three values to type for the user, the
// speed keys and the palette.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace schemes {

struct WindowCommand {
  std::vector<std::string> values;  // none, or Z P Y1 as given
  int speed = 0;                    // -6 .. 6
  bool lightPalette = false;
};

// A run to start, or an exit status when the command line has been answered
// already: help or version printed on `out` (status 0), or a usage error
// explained on `err` (status 2).
struct ParsedWindowCommand {
  std::optional<WindowCommand> command;
  int exitStatus = 0;
};

inline constexpr int kWindowUsageError = 2;
// The longest value typed for the user.
inline constexpr std::size_t kLongestPresetValue = 16;

ParsedWindowCommand parseWindowCommandLine(int argc, const char* const* argv, std::ostream& out,
                                           std::ostream& err);

// The keys the number entries take: each value followed by Enter.
std::string entryKeys(const WindowCommand& command);
// The keys the tracing takes: speed times '+', or -speed times '-'.
std::string speedKeys(const WindowCommand& command);

}  // namespace schemes
