#include "console/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "console/frame.h"
#include "console/light_palette.h"
#include "console/sdl/error_dialog.h"
#include "console/sdl/key_mapping.h"
#include "console/sdl/video_drivers.h"

namespace schemes {

namespace {

constexpr int kStartWidth = 640;
constexpr int kStartHeight = 400;
constexpr auto kFrameInterval = std::chrono::milliseconds(32);
constexpr auto kFrameSlack = std::chrono::milliseconds(2);
// After this long without a change the window sleeps until something
// happens; it still looks once a second.
constexpr auto kIdleAfter = std::chrono::milliseconds(250);
constexpr auto kIdleWait = std::chrono::milliseconds(1000);
constexpr int kFramePitch = kScreenWidth * static_cast<int>(sizeof(std::uint32_t));

WindowError sdlError(const std::string& what) { return WindowError(what + ": " + SDL_GetError()); }

// Starts SDL's video with a driver that shows the window to a person, or
// with the one the user named in SDL_VIDEODRIVER.
void startVideo() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen != nullptr && *chosen != '\0') {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
    const WindowError error = sdlError("cannot start the video system");
    SDL_Quit();
    throw error;
  }
  std::vector<std::string> available;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) available.emplace_back(SDL_GetVideoDriver(i));
  const char* waylandDisplay = SDL_getenv("WAYLAND_DISPLAY");
  const std::string drivers =
      driversToTry(available, waylandDisplay != nullptr && *waylandDisplay != '\0');
  if (drivers.empty() || !SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str()) ||
      SDL_Init(SDL_INIT_VIDEO) != 0) {
    const WindowError error(noDisplayMessage(SDL_getenv("DISPLAY"), waylandDisplay));
    // SDL_Quit also undoes a start that failed half-way.
    SDL_Quit();
    throw error;
  }
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options)
    : lightPalette_(options.lightPalette),
      presetKeys_(options.keysFromStart, options.keysWhenTracing),
      image_(std::make_unique<ScreenImage>()),
      shownImage_(std::make_unique<ScreenImage>()),
      frame_(std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight)) {
  startVideo();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Hidden until the renderer exists: creating it may recreate the window.
  window_ = SDL_CreateWindow("Untitled", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth,
                             kStartHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_) {
    SDL_Quit();
    throw sdlError("cannot open the window");
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  }
  wakeEvent_ = SDL_RegisterEvents(1);
  if (!renderer_ || !texture_ || wakeEvent_ == static_cast<std::uint32_t>(-1)) {
    const WindowError error = sdlError("cannot draw in the window");
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw error;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  // The cleared screen, until the program draws.
  image_->fill(0);
  shownImage_->fill(0);
  convertShownFrame();
  knownSize_ = {kStartWidth, kStartHeight};
  lastProduced_ = knownSize_;
  SDL_ShowWindow(window_);
  SDL_StartTextInput();
}

// The window is hidden, not destroyed, and SDL stays up until the process
// ends, which frees it all. SDL wakes this thread from the program thread
// with an X event sent on a display connection of its own; one sent as the
// program ends can reach the X server after the window's destruction, and
// Xlib reports the bad window when SDL_Quit closes that connection, ending
// the process with status 1 instead of 0.
SdlWindow::~SdlWindow() {
  SDL_HideWindow(window_);
}

// ---- Program thread ----------------------------------------------------

void SdlWindow::post(const std::function<void(Requests&)>& change) {
  {
    std::lock_guard lock(requestMutex_);
    change(requests_);
  }
  wake();
}

void SdlWindow::setTitle(const std::string& title) {
  post([&](Requests& r) { r.title = title; });
}

void SdlWindow::selectScreenMode() {
  post([](Requests& r) { r.screenMode = true; });
}

void SdlWindow::keepProportions() {
  post([](Requests& r) { r.keepProportions = true; });
}

DialogAnswer SdlWindow::askToContinue(const ErrorReport& report) {
  return showErrorDialog(window_, report);
}

void SdlWindow::wake() {
  SDL_Event event{};
  event.type = wakeEvent_;
  SDL_PushEvent(&event);
}

void SdlWindow::keyWanted(bool inNumberEntry) {
  if (presetKeys_.programWantsKey(inNumberEntry)) wake();
}

// ---- Main thread -------------------------------------------------------

void SdlWindow::applyRequests() {
  Requests requests;
  {
    std::lock_guard lock(requestMutex_);
    requests = std::exchange(requests_, Requests{});
  }
  if (requests.title) SDL_SetWindowTitle(window_, requests.title->c_str());
  if (requests.keepProportions) keepProportions_ = true;
  if (requests.screenMode && !fillsScreen()) {
    resized_.reset();
    SDL_SetWindowSize(window_, kScreenWidth, kScreenHeight);
    knownSize_ = {kScreenWidth, kScreenHeight};
    lastProduced_ = knownSize_;
    needsRedraw_ = true;
  }
}

bool SdlWindow::fillsScreen() const {
  const std::uint32_t flags = SDL_GetWindowFlags(window_);
  return (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::sizeChanged(WindowSize size) {
  needsRedraw_ = true;
  // The correction waits a frame: a window manager may report the size of
  // a maximised window before it says that it is maximised, and the sizes
  // of one drag arrive in bursts.
  resized_ = size;
  resizedAt_ = std::chrono::steady_clock::now();
}

void SdlWindow::correctSize(std::chrono::steady_clock::time_point now) {
  if (!resized_ || now - resizedAt_ < kFrameInterval) return;
  const WindowSize size = *std::exchange(resized_, std::nullopt);
  // The echo of a size the console set itself changes nothing, so a
  // correction never corrects itself.
  if (size == knownSize_) return;
  const WindowSize before = knownSize_;
  knownSize_ = size;
  if (!keepProportions_ || fillsScreen()) return;
  const WindowSize corrected = correctedWindowSize(before, size, lastProduced_);
  if (corrected == size) return;
  SDL_SetWindowSize(window_, corrected.width, corrected.height);
  knownSize_ = corrected;
  lastProduced_ = corrected;
}

void SdlWindow::handleKeyDown(const SDL_KeyboardEvent& key, Console& console) {
  lastScanCode_ = pcScanCode(key.keysym.scancode);
  swallowText_ = false;
  if (key.keysym.sym == SDLK_PAUSE) {
    console.windowPausePressed();
    return;
  }
  if (console.windowKeyEndsPause()) {
    // If the key brings text, that text comes next and is dropped as well.
    swallowText_ = true;
    return;
  }
  if (const std::optional<Key> k = keyWithoutText(key.keysym.sym, key.keysym.scancode)) {
    userKey(*k, console);
  }
}

void SdlWindow::handleText(const SDL_TextInputEvent& text, Console& console) {
  if (std::exchange(swallowText_, false)) return;
  for (const Key key : keysFromText(text.text, lastScanCode_)) userKey(key, console);
}

void SdlWindow::userKey(Key key, Console& console) {
  if (!presetKeys_.queueBehind(key)) console.windowKeyPressed(key);
}

bool SdlWindow::handleEvent(const SDL_Event& event, Console& console) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          sizeChanged({event.window.data1, event.window.data2});
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          needsRedraw_ = true;
          break;
        default:
          break;
      }
      return true;
    case SDL_KEYDOWN:
      handleKeyDown(event.key, console);
      return true;
    case SDL_TEXTINPUT:
      handleText(event.text, console);
      return true;
    default:
      return true;
  }
}

bool SdlWindow::present(Console& console) {
  // A frame equal to the one shown is neither converted nor presented.
  const bool changed = console.copyFrameIfChanged(frameVersion_, *image_, palette_) &&
                       (palette_ != shownPalette_ || *image_ != *shownImage_);
  if (changed) {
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
      fillsScreen() ? letterboxRect(client) : ImageRect{0, 0, client.width, client.height};
  const SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  return changed;
}

void SdlWindow::convertShownFrame() {
  convertFrame(*shownImage_, lightPalette_ ? lightPalette(shownPalette_) : shownPalette_,
               frame_.get());
  SDL_UpdateTexture(texture_, nullptr, frame_.get(), kFramePitch);
}

void SdlWindow::screenChanged() {
  if (idle_.exchange(false)) wake();
}

void SdlWindow::run(Console& console, ProgramThread& program) {
  using Clock = std::chrono::steady_clock;
  auto nextFrame = Clock::now();
  auto lastChange = nextFrame;
  bool open = true;
  while (open && !program.ended()) {
    const bool sleeping = idle_.load();
    const auto wait = sleeping ? kIdleWait
                               : std::chrono::ceil<std::chrono::milliseconds>(nextFrame - Clock::now());
    SDL_Event event;
    const bool woken =
        SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(0, wait.count()))) != 0;
    if (woken) {
      open = handleEvent(event, console);
      while (open && SDL_PollEvent(&event)) open = handleEvent(event, console);
    }
    if (!open) break;
    applyRequests();
    presetKeys_.feed(console.keyBuffer());
    auto now = Clock::now();
    if (woken && sleeping) {
      // Something happened: back to a frame every 32 ms, starting now.
      idle_.store(false);
      nextFrame = now;
      lastChange = now;
    }
    // A wait may end a little early; that is close enough to the frame time.
    if (now + kFrameSlack < nextFrame) continue;
    correctSize(now);
    if (present(console)) {
      lastChange = now;
      idle_.store(false);
    }
    nextFrame += kFrameInterval;
    if (nextFrame <= now) nextFrame = now + kFrameInterval;  // fell behind: no catching up
    if (!idle_.load() && !resized_ && now - lastChange >= kIdleAfter) {
      // Nothing changed for a while: sleep until an event or a change of
      // the screen. The look after setting the flag catches a change made
      // just before it (the program thread wakes us only once it is set).
      idle_.store(true);
      if (present(console)) {
        idle_.store(false);
        lastChange = now;
      }
    }
  }
  if (!open) {
    // Closed by the user: the window goes at once and nothing more is
    // drawn; the program thread stops at its next step boundary.
    SDL_HideWindow(window_);
    console.windowClosed();
  }
  program.join();
}

}  // namespace schemes
