// The program's window. The main thread owns it and makes every call on
// it: it pumps the events, keeps the proportions when the user resizes,
// presents the screen about every 32 ms and carries out what the program
// thread asks for (title, screen mode, resize mode). The one exception is
// the error dialog: the program thread shows it (SDL's X11 box runs in a
// child process of its own) and waits for the answer while the window
// stays live.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/sdl/preset_keys.h"
#include "console/sdl/program_thread.h"
#include "console/sdl/window_shape.h"

namespace schemes {

struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  // Shows the screen through the light palette; the program's own screen
  // and palette stay as they are.
  bool lightPalette = false;
  // Keys typed for the user (PresetKeys): at once, and when the tracing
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
  struct Requests {
    std::optional<std::string> title;
    bool screenMode = false;
    bool keepProportions = false;
  };

  void post(const std::function<void(Requests&)>& change);
  void applyRequests();
  // Returns false when the user closed the window.
  bool handleEvent(const SDL_Event& event, Console& console);
  void handleKeyDown(const SDL_KeyboardEvent& key, Console& console);
  void handleText(const SDL_TextInputEvent& text, Console& console);
  // A user's key, behind any preset keys that still wait.
  void userKey(Key key, Console& console);
  // The frame of the shown screen, through the palette the user chose.
  void convertShownFrame();
  void sizeChanged(WindowSize size);
  // Corrects the last size the user gave the window to 640 : 350.
  void correctSize(std::chrono::steady_clock::time_point now);
  bool fillsScreen() const;
  // Shows the screen if it changed or the window needs it; returns whether
  // the screen changed.
  bool present(Console& console);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint32_t wakeEvent_ = 0;

  // Set by the main thread while it sleeps until something happens.
  std::atomic<bool> idle_{false};

  const bool lightPalette_;
  PresetKeys presetKeys_;

  std::mutex requestMutex_;  // guards requests_, written by the program thread
  Requests requests_;

  // Main thread only.
  bool keepProportions_ = false;
  WindowSize knownSize_;     // the client size last seen or set
  WindowSize lastProduced_;  // the last size the console gave the window itself
  std::optional<WindowSize> resized_;  // a size not yet looked at
  std::chrono::steady_clock::time_point resizedAt_;
  std::uint8_t lastScanCode_ = 0;
  bool swallowText_ = false;  // the text of the key that ended a pause
  bool needsRedraw_ = true;
  std::uint64_t frameVersion_ = 0;
  std::unique_ptr<ScreenImage> image_;
  std::unique_ptr<ScreenImage> shownImage_;
  Palette palette_{};
  Palette shownPalette_{};
  std::unique_ptr<std::uint32_t[]> frame_;
};

}  // namespace schemes
