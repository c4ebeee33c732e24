// What the page calls: start a run, hand over a key press or the Pause
// button, and fetch the screen as RGBA pixels when it changed. A run tells
// the page the numbers typed and each tracing step (page_tracing.h).
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "console/frame.h"
#include "console/web/browser_keys.h"
#include "console/web/page_tracing.h"
#include "console/web/web_host.h"
#include "flow/run_sequence.h"
#include "winding/winding_model.h"

namespace schemes {

namespace {

// One run of the program in the page. A new run replaces the last one; the
// last one's screen stays on the canvas until the new one draws.
struct PageRun {
  WebHost host;
  Console console{host};
  Run run{console};
  PageTracing tracing;
  bool running = false;
};

std::unique_ptr<PageRun> current;

// The screen as the canvas takes it: R, G, B, A bytes per pixel.
struct CanvasFrame {
  std::uint64_t version = 0;
  ScreenImage image;
  Palette palette;
  std::uint32_t pixels[kScreenWidth * kScreenHeight];
};
CanvasFrame canvasFrame;

// The page writes the key's name and its physical key's name here before it
// calls schemes_web_key.
char keyName[64];
char keyCode[64];

}  // namespace

}  // namespace schemes

using namespace schemes;

extern "C" {

// Runs the program until it ends; the page awaits it.
EMSCRIPTEN_KEEPALIVE void schemes_web_run() {
  current = std::make_unique<PageRun>();
  canvasFrame.version = 0;
  PageRun& run = *current;
  run.console.setStepObserver([&host = run.host](int) { host.yieldIfDue(); });
  run.console.setNumberEntryObserver(tellPageNumberEntered);
  run.run.traceObserver = &run.tracing;
  run.running = true;
  runProgram(run.run);
  run.running = false;
}

EMSCRIPTEN_KEEPALIVE char* schemes_web_key_name() { return keyName; }
EMSCRIPTEN_KEEPALIVE char* schemes_web_key_code() { return keyCode; }

// A key press: `character` is the one character it types, 0 for none.
// Returns 1 when the program took the key (the page then keeps the browser
// from acting on it), 0 when it has no use for it.
EMSCRIPTEN_KEEPALIVE int schemes_web_key(int character) {
  if (!current || !current->running) return 0;
  Console& console = current->console;
  const std::string_view code(keyCode);
  if (console.paused()) {
    // Any key ends a pause and is not stored.
    console.windowKeyPressed(Key{0, pcScanCodeOfBrowserCode(code)});
    return 1;
  }
  const std::optional<Key> key = browserKey(static_cast<char32_t>(character), keyName, code);
  if (!key) return 0;
  console.windowKeyPressed(*key);
  return 1;
}

// The Pause key or button: holds the program at its next step, or resumes
// it.
EMSCRIPTEN_KEEPALIVE void schemes_web_pause() {
  if (current && current->running) current->console.windowPausePressed();
}

EMSCRIPTEN_KEEPALIVE int schemes_web_paused() {
  return current && current->console.paused() ? 1 : 0;
}

// The screen's pixels when they or the palette changed since the last call;
// null when nothing changed.
EMSCRIPTEN_KEEPALIVE std::uint32_t* schemes_web_frame() {
  if (!current ||
      !current->console.copyFrameIfChanged(canvasFrame.version, canvasFrame.image, canvasFrame.palette)) {
    return nullptr;
  }
  // 0x00RRGGBB becomes 0xFFBBGGRR, whose little-endian bytes are R, G, B, A.
  Palette canvasPalette;
  for (std::size_t i = 0; i < canvasPalette.size(); ++i) {
    const std::uint32_t rgb = canvasFrame.palette[i];
    canvasPalette[i] = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  }
  convertFrame(canvasFrame.image, canvasPalette, canvasFrame.pixels);
  return canvasFrame.pixels;
}

}  // extern "C"
