// Writes the program's first screen as pictures for the page, so that the
// page can show it while the program itself is still being loaded: the
// screen as it stands when the program first waits for a key, with no key
// typed (the title, the speed keys and the "Z=" prompt), as a small PNG in
// the standard colours and one in the light palette. The page's build
// bundles them (page/first_screen.js).
//
//   first_screen_generator STANDARD.png LIGHT.png
#include <cstdint>
#include <iostream>

#include "console/headless/headless_run.h"
#include "console/headless/png_writer.h"
#include "console/light_palette.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: first_screen_generator STANDARD.png LIGHT.png\n";
    return 2;
  }
  // The program runs until it waits for the first key, which never comes.
  schemes::HeadlessRun run("");
  run.run();
  schemes::ScreenImage image{};
  schemes::Palette palette{};
  std::uint64_t version = 0;
  run.console().copyFrameIfChanged(version, image, palette);

  for (const auto& [path, colours] :
       {std::pair{argv[1], palette}, std::pair{argv[2], schemes::lightPalette(palette)}}) {
    const schemes::WriteResult written = schemes::writeScreenPngSmallest(path, image, colours);
    if (!written.ok) {
      std::cerr << "first_screen_generator: " << written.error << "\n";
      return 1;
    }
  }
  return 0;
}
