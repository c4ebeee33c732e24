/*
 * Keeps two screen images, the latest copy from the console and the one on show, and draws only
 * when the screen or its palette differs or the window needs its picture again. present takes the
 * copy, convertShownFrame turns it into pixels in frame_ and uploads them to the texture, and the
 * renderer scales that texture to the window.
 */
#include "console/sdl/window_presenter.h"

#include <string>
#include <utility>

#include "console/frame.h"
#include "console/light_palette.h"
#include "console/sdl/window_error.h"
#include "console/sdl/window_shape.h"

namespace schemes {

namespace {

// Bytes, not pixels, in one row of frame_: 640 pixels of 4 bytes make 2560.
constexpr int kFramePitch = kScreenWidth * static_cast<int>(sizeof(std::uint32_t));

}  // namespace

WindowPresenter::WindowPresenter(SDL_Window* window, bool lightPalette)
    : lightPalette_(lightPalette),
      image_(std::make_unique<ScreenImage>()),
      shownImage_(std::make_unique<ScreenImage>()),
      frame_(std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(kScreenWidth) *
                                               kScreenHeight)) {
  renderer_ = SDL_CreateRenderer(window, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  }
  if (!renderer_ || !texture_) {
    // The message is built before the renderer is destroyed, because a later SDL call may replace
    // SDL's error text.
    const WindowError error(std::string("cannot draw in the window: ") + SDL_GetError());
    if (renderer_) SDL_DestroyRenderer(renderer_);
    throw error;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  image_->fill(0);
  shownImage_->fill(0);
  // needsRedraw_ starts out true, so the first present draws the texture even if the console has
  // no new frame; it must have contents by then.
  convertShownFrame();
}

bool WindowPresenter::present(const Console& console, bool fillsScreen) {
  // A frame equal to the one shown is neither converted nor presented.
  const bool changed = console.copyFrameIfChanged(frameVersion_, *image_, palette_) &&
                       (palette_ != shownPalette_ || *image_ != *shownImage_);
  if (changed) {
    // Swapping the pointers saves copying a whole screen; image_ is then just the buffer for the
    // next copy.
    std::swap(image_, shownImage_);
    shownPalette_ = palette_;
    convertShownFrame();
    needsRedraw_ = true;
  }
  if (!needsRedraw_) return changed;
  needsRedraw_ = false;
  WindowSize client;
  SDL_GetRendererOutputSize(renderer_, &client.width, &client.height);
  const ImageRect rect =
      fillsScreen ? letterboxRect(client) : ImageRect{0, 0, client.width, client.height};
  const SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
  // Black fills the bars that a letterboxed image leaves uncovered.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  return changed;
}

void WindowPresenter::convertShownFrame() {
  convertFrame(*shownImage_, lightPalette_ ? lightPalette(shownPalette_) : shownPalette_,
               frame_.get());
  SDL_UpdateTexture(texture_, nullptr, frame_.get(), kFramePitch);
}

}  // namespace schemes
