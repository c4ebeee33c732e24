// The command line of schemes-render.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "console/headless/gif_recorder.h"
#include "console/headless/headless_host.h"

namespace schemes {

// What to render: the keys to type and the files to write.
struct RenderCommand {
  std::string keys;
  HeadlessOptions headless;
  std::optional<std::string> png;  // none when only a GIF was asked for
  std::optional<std::string> gif;
  std::optional<std::string> table;  // "-" for standard output
  std::optional<int> steps;          // end the run after this many tracing steps
  int scale = 1;
  bool lightPalette = false;  // the picture and the GIF in the light palette
  GifTiming timing;
  bool loop = true;
};

// A run to render, or an exit status when the command line has been
// answered already: help or version printed on `out` (status 0), or a usage
// error explained on `err` (status 2).
struct ParsedCommandLine {
  std::optional<RenderCommand> command;
  int exitStatus = 0;
};

inline constexpr int kUsageError = 2;

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace schemes
