#include "console/sdl/sdl_window.h"

#include <string>
#include <utility>
#include <vector>

#include "console/sdl/error_dialog.h"
#include "console/sdl/video_drivers.h"

namespace schemes {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartWidth = 640;
constexpr int kStartHeight = 400;

WindowError sdlError(const std::string& what) {
  return WindowError(what + ": " + SDL_GetError());
}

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
    : keys_(options.keysFromStart, options.keysWhenTracing) {
  startVideo();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Hidden until the renderer exists: creating it may recreate the window.
  window_ = SDL_CreateWindow("Untitled", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kStartWidth, kStartHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_) {
    SDL_Quit();
    throw sdlError("cannot open the window");
  }
  try {
    presenter_ = std::make_unique<WindowPresenter>(window_, options.lightPalette);
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ == static_cast<std::uint32_t>(-1)) throw sdlError("cannot draw in the window");
  } catch (const WindowError&) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw;
  }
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

void SdlWindow::setTitle(const std::string& title) {
  requests_.setTitle(title);
  wake();
}

void SdlWindow::selectScreenMode() {
  requests_.selectScreenMode();
  wake();
}

void SdlWindow::keepProportions() {
  requests_.keepProportions();
  wake();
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
  if (keys_.keyWanted(inNumberEntry)) wake();
}

void SdlWindow::screenChanged() {
  if (pacer_.wakeOnChange()) wake();
}

// ---- Main thread -------------------------------------------------------

void SdlWindow::applyRequests() {
  const WindowRequest requests = requests_.take();
  if (requests.title) SDL_SetWindowTitle(window_, requests.title->c_str());
  if (requests.keepProportions) keepProportions_ = true;
  if (requests.screenMode && !fillsScreen()) {
    resized_.reset();
    SDL_SetWindowSize(window_, kScreenWidth, kScreenHeight);
    knownSize_ = {kScreenWidth, kScreenHeight};
    lastProduced_ = knownSize_;
    presenter_->redraw();
  }
}

bool SdlWindow::fillsScreen() const {
  const std::uint32_t flags = SDL_GetWindowFlags(window_);
  constexpr std::uint32_t kFilling =
      SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
  return (flags & kFilling) != 0;
}

void SdlWindow::sizeChanged(WindowSize size) {
  presenter_->redraw();
  // The correction waits a frame: a window manager may report the size of
  // a maximised window before it says that it is maximised, and the sizes
  // of one drag arrive in bursts.
  resized_ = size;
  resizedAt_ = std::chrono::steady_clock::now();
}

void SdlWindow::correctSize(std::chrono::steady_clock::time_point now) {
  if (!resized_ || now - resizedAt_ < FramePacer::kFrameInterval) return;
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
          presenter_->redraw();
          break;
        default:
          break;
      }
      return true;
    case SDL_KEYDOWN:
      keys_.keyDown(event.key, console);
      return true;
    case SDL_TEXTINPUT:
      keys_.textInput(event.text, console);
      return true;
    default:
      return true;
  }
}

void SdlWindow::present(Console& console, Clock::time_point now) {
  if (presenter_->present(console, fillsScreen())) pacer_.screenChanged(now);
}

void SdlWindow::run(Console& console, ProgramThread& program) {
  pacer_.start(Clock::now());
  bool open = true;
  while (open && !program.ended()) {
    const auto wait = pacer_.startWait(Clock::now());
    SDL_Event event;
    const bool woken = SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) != 0;
    if (woken) {
      open = handleEvent(event, console);
      while (open && SDL_PollEvent(&event)) open = handleEvent(event, console);
    }
    if (!open) break;
    applyRequests();
    keys_.feed(console);
    const auto now = Clock::now();
    if (!pacer_.frameDue(now, woken)) continue;
    correctSize(now);
    present(console, now);
    pacer_.framePresented(now);
    if (pacer_.fallAsleep(now, resized_.has_value())) present(console, now);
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
