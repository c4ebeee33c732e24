// What the page calls: start a run (with the keys of the page's link and
// the way its coil groups are joined) or stop it, hand over a key press or
// the Pause button, step once, let a practice's question go, move along the
// timeline, switch the palette, fetch the screen as RGBA pixels when what is
// shown changed (or in the light colours, for print), and ask where the
// slots stand and what each phase's winding factor is. A run tells the page
// the numbers typed and each tracing step (page_tracing.h), each coil side
// ahead (practice_questions.h), and when its end prompt shows (web_host.h).
#include <emscripten.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "console/console.h"
#include "console/web/browser_keys.h"
#include "console/web/page_screen.h"
#include "console/web/page_tracing.h"
#include "console/web/practice_questions.h"
#include "console/web/single_step.h"
#include "console/web/tracing_observers.h"
#include "console/web/tracing_timeline.h"
#include "console/web/web_host.h"
#include "diagram/slot_geometry.h"
#include "diagram/winding_factor.h"
#include "flow/run_sequence.h"
#include "winding/group_connection.h"
#include "winding/run.h"

namespace schemes {

namespace {

// One run of the program in the page. A new run replaces the last one; the
// last one's screen stays on the canvas until the new one draws.
struct PageRun {
  PageRun(std::string_view values, std::string_view speedKeys, bool recording)
      : host(values, speedKeys), timeline(console, recording) {}

  WebHost host;
  Console console{host};
  Run run{console};
  // Told in this order: the screen is recorded and a single step held
  // before the page hears of the step, and the page has heard of the step
  // before it is asked about its coil side.
  TracingTimeline timeline;
  SingleStep singleStep{console};
  PageTracing tracing;
  PracticeQuestions practice{console};
  TracingObservers observers{&timeline, &singleStep, &tracing, &practice};
  bool running = false;
};

std::unique_ptr<PageRun> current;
PageScreen pageScreen;

// The page writes the key's name and its physical key's name here before it
// calls schemes_web_key.
char keyName[64];
char keyCode[64];

}  // namespace

}  // namespace schemes

using namespace schemes;

extern "C" {

// Runs the program until it ends; the page awaits it. `values` are typed
// from the start and `speedKeys` when the tracing begins (typed_keys.h);
// without `recording` the run keeps no timeline. `groups` names how the
// coil groups are joined, one of the names the build writes into
// 'schemes-generated/group_connections.js' (winding/group_connection.h);
// null, or a name the page should have refused, is the default, alternate.
EMSCRIPTEN_KEEPALIVE void schemes_web_run(const char* values, const char* speedKeys, int recording,
                                          const char* groups) {
  current = std::make_unique<PageRun>(values, speedKeys, recording != 0);
  PageRun& run = *current;
  run.run.m.groupConnection =
      groupConnectionNamed(groups ? groups : "").value_or(GroupConnection::kAlternate);
  pageScreen.showLive();
  run.console.setStepObserver([&host = run.host](int) { host.stepEnded(); });
  run.console.setNumberEntryObserver(tellPageNumberEntered);
  run.run.setTraceObserver(&run.observers);
  run.running = true;
  runProgram(run.run);
  run.running = false;
}

EMSCRIPTEN_KEEPALIVE char* schemes_web_key_name() {
  return keyName;
}
EMSCRIPTEN_KEEPALIVE char* schemes_web_key_code() {
  return keyCode;
}

// A key press: `character` is the one character it types, 0 for none.
// Returns 1 when the program took the key (the page then keeps the browser
// from acting on it), 0 when it has no use for it.
EMSCRIPTEN_KEEPALIVE int schemes_web_key(int character) {
  if (!current || !current->running) return 0;
  Console& console = current->console;
  if (console.windowKeyEndsPause()) return 1;
  const std::optional<Key> key = browserKey(static_cast<char32_t>(character), keyName, keyCode);
  if (!key) return 0;
  if (!current->host.typedKeys().queueBehind(*key)) console.windowKeyPressed(*key);
  return 1;
}

// The Pause key or button: holds the program at its next step, or resumes
// it.
EMSCRIPTEN_KEEPALIVE void schemes_web_pause() {
  if (current && current->running) current->console.windowPausePressed();
}

EMSCRIPTEN_KEEPALIVE int schemes_web_paused() {
  return current && current->running && current->console.paused() ? 1 : 0;
}

// Restart: the running program ends at its next step boundary, or where it
// waits for a key once the page wakes it.
EMSCRIPTEN_KEEPALIVE void schemes_web_stop() {
  if (current && current->running) current->console.windowClosed();
}

// The Step button: a paused program draws its next tracing step and holds
// again. Returns 0 when the program is not paused.
EMSCRIPTEN_KEEPALIVE int schemes_web_step() {
  return current && current->running && current->singleStep.start() ? 1 : 0;
}

// The student has answered the practice's question: the coil side it held
// is drawn.
EMSCRIPTEN_KEEPALIVE void schemes_web_answered() {
  if (current && current->running) current->practice.answered();
}

// A practice that resumes redraws the sides answered before without the
// tracing's pauses (1), and then goes on at the run's pace again (0).
EMSCRIPTEN_KEEPALIVE void schemes_web_skip_delays(int skip) {
  if (current && current->running) current->console.setDelaysSkipped(skip != 0);
}

// The slot whose column holds pixel column x of the screen; 0 for none.
EMSCRIPTEN_KEEPALIVE int schemes_web_slot_at(double x) {
  return current ? slotAtPixelColumn(current->run.m, x) : 0;
}

// The pole pitch and the slots per pole and phase, as the run keeps them
// (0 before the numbers are typed).
EMSCRIPTEN_KEEPALIVE double schemes_web_pole_pitch() {
  return current ? double{current->run.m.polePitch} : 0;
}
EMSCRIPTEN_KEEPALIVE double schemes_web_slots_per_pole_phase() {
  return current ? double{current->run.m.slotsPerPolePhase} : 0;
}

// The winding factor of the fundamental of phase 1, 2 or 3 (U, V, W) of the
// current run, 0 to 1, from the slots and directions its tracing draws
// (diagram/winding_factor.h); -1 before the tracing begins, for another
// phase number, and with no run. It reads the run and changes nothing.
EMSCRIPTEN_KEEPALIVE double schemes_web_winding_factor(int phase) {
  if (!current || phase < 1 || phase > 3) return -1;
  const PhaseEmf emf = phaseEmfs(current->run.m)[static_cast<std::size_t>(phase - 1)];
  return emf.sides > 0 ? emf.windingFactor : -1;
}

// The number of timeline positions recorded: the tracing steps drawn so far
// and the bare grid (0 before the tracing).
EMSCRIPTEN_KEEPALIVE int schemes_web_timeline_size() {
  return current ? static_cast<int>(current->timeline.size()) : 0;
}

// The memory the timeline holds, in bytes.
EMSCRIPTEN_KEEPALIVE double schemes_web_timeline_bytes() {
  return current ? static_cast<double>(current->timeline.memoryBytes()) : 0;
}

// The bytes the program's heap holds in use, for the page's measurement.
EMSCRIPTEN_KEEPALIVE double schemes_web_heap_bytes() {
  return static_cast<double>(mallinfo().uordblks);
}

// Shows a recorded position of the timeline, or the live screen for a
// position that is not recorded (the page gives -1).
EMSCRIPTEN_KEEPALIVE void schemes_web_show_position(int position) {
  if (current && position >= 0 && static_cast<std::size_t>(position) < current->timeline.size()) {
    pageScreen.showPosition(static_cast<std::size_t>(position));
  } else {
    pageScreen.showLive();
  }
}

// The light palette (1) or the program's own colours (0), for what is
// shown now and from now on.
EMSCRIPTEN_KEEPALIVE void schemes_web_set_palette(int light) {
  pageScreen.useLightPalette(light != 0);
}

// The pixels of what is shown when it changed since the last call; null
// when nothing changed.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* schemes_web_frame() {
  return current ? pageScreen.frame(current->console, current->timeline) : nullptr;
}

// The pixels of timeline position `position` (-1: the live screen), in the
// light colours whatever is shown: the screen for print; null for a
// position that is not recorded.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* schemes_web_print_frame(int position) {
  if (!current || position < -1 ||
      (position >= 0 && static_cast<std::size_t>(position) >= current->timeline.size())) {
    return nullptr;
  }
  const std::optional<std::size_t> recorded =
      position < 0 ? std::nullopt : std::optional<std::size_t>{static_cast<std::size_t>(position)};
  return pageScreen.printFrame(current->console, current->timeline, recorded);
}

}  // extern "C"
