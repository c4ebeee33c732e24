// Schemes in its window: the main thread runs the window, a second thread
// runs the program's steps. The command line may give the three values and
// speed keys to type for the user, the palette to show the screen in, and
// how the coil groups are joined.
#include <iostream>

#include "console/console.h"
#include "console/sdl/program_thread.h"
#include "console/sdl/sdl_host.h"
#include "console/sdl/sdl_window.h"
#include "console/sdl/window_command_line.h"
#include "console/typed_keys.h"
#include "winding/run.h"

namespace {

constexpr int kNoWindow = 1;

}  // namespace

int main(int argc, char** argv) {
  const schemes::CommandLineResult<schemes::WindowCommand> parsed =
      schemes::parseWindowCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.command) return parsed.exitStatus;
  const schemes::WindowCommand& command = *parsed.command;
  // The values are typed from the start, the speed keys when the tracing
  // begins (typed_keys.h), as the page types a link's.
  schemes::WindowOptions options;
  options.lightPalette = command.lightPalette;
  options.keysFromStart = schemes::valueKeys(command.values);
  options.keysWhenTracing = schemes::speedKeys(command.speed);
  try {
    schemes::SdlWindow window(options);
    schemes::SdlHost host(window);
    schemes::Console console(host);
    schemes::Run run(console);
    run.m.groupConnection = command.groups;
    schemes::ProgramThread program(run, [&window] { window.wake(); });
    window.run(console, program);
  } catch (const schemes::WindowError& error) {
    std::cerr << "schemes: " << error.what() << '\n';
    return kNoWindow;
  }
  return 0;
}
