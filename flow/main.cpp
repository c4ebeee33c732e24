// Schemes in its window: the main thread runs the window, a second thread
// runs the program's steps. No command line.
#include <iostream>

#include "console/console.h"
#include "console/sdl/program_thread.h"
#include "console/sdl/sdl_host.h"
#include "console/sdl/sdl_window.h"
#include "winding/winding_model.h"

int main() {
  try {
    schemes::SdlWindow window;
    schemes::SdlHost host(window);
    schemes::Console console(host);
    schemes::Run run(console);
    schemes::ProgramThread program(run, [&window] { window.wake(); });
    window.run(console, program);
  } catch (const schemes::WindowError& error) {
    std::cerr << "schemes: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
