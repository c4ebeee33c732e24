// The command line of schemes-render.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "console/command_line.h"
#include "console/headless/gif_recorder.h"
#include "console/headless/headless_host.h"
#include "winding/group_connection.h"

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
  GroupConnection groups = GroupConnection::kAlternate;
  GifTiming timing;
  bool loop = true;
};

// Help or version go to `out`, a usage error to `err`.
CommandLineResult<RenderCommand> parseCommandLine(int argc, const char* const* argv,
                                                  std::ostream& out, std::ostream& err);

}  // namespace schemes
