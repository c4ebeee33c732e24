// Shows the console's screen in the window: converts a changed screen
// through its palette (or the light one) into the window's texture and
// presents it scaled smoothly to the client area. Main thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "console/console.h"

namespace schemes {

class WindowPresenter {
 public:
  // Throws WindowError when the window cannot be drawn in. Until the
  // program draws, the screen shown is the cleared one.
  WindowPresenter(SDL_Window* window, bool lightPalette);
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // The window needs its picture again (shown, exposed, resized).
  void redraw() { needsRedraw_ = true; }
  // Shows the screen if it changed or the window needs it, filling the
  // client area or, in a window that fills the screen, letterboxed; returns
  // whether the screen changed.
  bool present(const Console& console, bool fillsScreen);

 private:
  // The frame of the shown screen, through the palette the user chose.
  void convertShownFrame();

  // Neither is destroyed: the window is only hidden at the end, and the
  // process's end frees them (sdl_window.cpp says why).
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  const bool lightPalette_;
  bool needsRedraw_ = true;
  std::uint64_t frameVersion_ = 0;
  std::unique_ptr<ScreenImage> image_;
  std::unique_ptr<ScreenImage> shownImage_;
  Palette palette_{};
  Palette shownPalette_{};
  std::unique_ptr<std::uint32_t[]> frame_;
};

}  // namespace schemes
