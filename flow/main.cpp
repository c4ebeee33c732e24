// Schemes in its window: the main thread runs the window, a second thread
// runs the program's steps. The command line only asks for the help or the
// version; the run itself takes no arguments.
#include <iostream>
#include <string_view>

#include "console/console.h"
#include "console/sdl/program_thread.h"
#include "console/sdl/sdl_host.h"
#include "console/sdl/sdl_window.h"
#include "schemes_version.h"
#include "winding/winding_model.h"

namespace {

// Exit status when a WindowError reaches main; help, version and a normal end give 0.
constexpr int kNoWindow = 1;
constexpr int kUsageError = 2;

// The first line is repeated in main's error message, so a new option must be added in both
// places.
constexpr std::string_view kUsage =
    "Usage: schemes [--help | --version]\n"
    "\n"
    "Opens a window and draws, as a slow animation, the developed winding diagram of\n"
    "a three-phase stator winding (lap, single layer, short pitch). Type the slot\n"
    "count Z, the pole-pair count p' and the coil pitch y1, each followed by Enter;\n"
    "while the phases are traced, + doubles the speed and - halves it. Closing the\n"
    "window ends the program at any time.\n"
    "\n"
    "Options:\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Schemes needs a desktop session (an X11 or Wayland display); without one it\n"
    "says so and ends. schemes-render draws the same scheme into a PNG picture\n"
    "without a window.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    // A view makes the == tests below compare characters, not pointers.
    const std::string_view argument = argv[1];
    if (argc == 2 && argument == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (argc == 2 && argument == "--version") {
      std::cout << "schemes " << schemes::kVersion << '\n';
      return 0;
    }
    // A known option gets here only with argc above 2, so argv[2] exists and is the one to blame:
    // "--help x" reports x, while "x --help" also reports x, from argv[1].
    const bool known = argument == "--help" || argument == "--version";
    std::cerr << "schemes: unexpected argument '" << (known ? argv[2] : argv[1]) << "'\n"
              << "Usage: schemes [--help | --version]\n";
    return kUsageError;
  }
  try {
    // Order matters: each object is built on earlier ones, and destruction runs in reverse, so
    // program goes first, while run, console and window still exist.
    schemes::SdlWindow window;
    schemes::SdlHost host(window);
    schemes::Console console(host);
    schemes::Run run(console);
    schemes::ProgramThread program(run, [&window] { window.wake(); });
    window.run(console, program);
  } catch (const schemes::WindowError& error) {
    // The objects built in the try block are already destroyed here; other exception types pass
    // through uncaught.
    std::cerr << "schemes: " << error.what() << '\n';
    return kNoWindow;
  }
  return 0;
}
