// The program's window. The main thread owns it and makes every call on
// it: it pumps the events, keeps the proportions when the user resizes,
// presents the screen about every 32 ms and carries out what the program
// thread asks for (title, screen mode, resize mode). The one exception is
// the error dialog: the program thread shows it (SDL's X11 box runs in a
// child process of its own) and waits for the answer while the window
// stays live.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/sdl/frame_pacer.h"
#include "console/sdl/program_thread.h"
#include "console/sdl/window_error.h"
#include "console/sdl/window_keys.h"
#include "console/sdl/window_presenter.h"
#include "console/sdl/window_requests.h"
#include "console/sdl/window_shape.h"

namespace schemes {

struct WindowOptions {
  // Shows the screen through the light palette; the program's own screen
  // and palette stay as they are.
  bool lightPalette = false;
  // Keys typed for the user (typed_keys.h): at once, and when the tracing
  // begins.
  std::string keysFromStart;
  std::string keysWhenTracing;
};

class SdlWindow {
 public:
  // Opens the 640 x 400 window captioned "Untitled". Throws WindowError when
  // there is no display (the message says what to do) or no renderer. A
  // driver that shows nothing is used only when SDL_VIDEODRIVER names it.
  explicit SdlWindow(const WindowOptions& options = {});
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // ---- Program thread: handed to the main thread ----------------------
  void setTitle(const std::string& title);
  // Mode 9: the client area becomes 640 x 350.
  void selectScreenMode();
  // From now on a user's resize is corrected to 640 : 350.
  void keepProportions();
  // Shows the error dialog and waits for the answer.
  DialogAnswer askToContinue(const ErrorReport& report);
  // The program changed the screen: wakes a window that sleeps because
  // nothing changed for a while.
  void screenChanged();
  // Wakes the main thread, e.g. when the program has ended.
  void wake();
  // The program is about to take a key (inside a number entry or not):
  // wakes the main thread when preset keys wait for room in the buffer.
  void keyWanted(bool inNumberEntry);

  // ---- Main thread -----------------------------------------------------
  // Runs until the program ends or the user closes the window; after a
  // close it tells the console, draws nothing more and waits for the
  // program thread to stop.
  void run(Console& console, ProgramThread& program);

 private:
  void applyRequests();
  // Returns false when the user closed the window.
  bool handleEvent(const SDL_Event& event, Console& console);
  void sizeChanged(WindowSize size);
  // Corrects the last size the user gave the window to 640 : 350.
  void correctSize(std::chrono::steady_clock::time_point now);
  bool fillsScreen() const;
  // Shows the screen if it changed or the window needs it, and tells the
  // pacer when it changed.
  void present(Console& console, std::chrono::steady_clock::time_point now);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowPresenter> presenter_;
  std::uint32_t wakeEvent_ = 0;

  FramePacer pacer_;
  WindowKeys keys_;
  WindowRequests requests_;

  // Main thread only.
  bool keepProportions_ = false;
  WindowSize knownSize_;               // the client size last seen or set
  WindowSize lastProduced_;            // the last size the console gave the window itself
  std::optional<WindowSize> resized_;  // a size not yet looked at
  std::chrono::steady_clock::time_point resizedAt_;
};

}  // namespace schemes
