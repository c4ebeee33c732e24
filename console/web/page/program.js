// The program's calls and memory, as its runtime offers them on the Module
// object. The page's script runs before the runtime's and makes that object
// (window.Module), which the runtime then fills in. No other part of the
// page reaches into the program: this module is the only caller of the
// calls that change what it does, and reads the program's pause back after
// each into the run's state. The program waits for input through
// nextInput(); each of those calls wakes it.
import { embeddedStream } from './embedded.js';
import { pauseRead, singleStepStarted } from './run_state.js';

const Module = {};
window.Module = Module;

let inputWaiters = [];

export function nextInput() {
  return new Promise((resolve) => inputWaiters.push(resolve));
}

// The program may hold by itself (a single step drawn): its pause as it
// stands now, into the run's state.
export const readPause = () => pauseRead(Module._schemes_web_paused() !== 0);

// After a key, Pause, Step or Restart: the program's pause, and the program
// woken where it waits for input.
function afterInput() {
  readPause();
  const waiters = inputWaiters;
  inputWaiters = [];
  for (const wake of waiters) wake();
}

// A run that ended waits for nothing more.
export function forgetWaiters() {
  inputWaiters = [];
}

// Starts a run: `valueKeys` typed from its start, `speedKeys` when the
// tracing begins, the tracing's screens recorded for the timeline or not,
// its coil groups joined as `groups` names ('alternate', 'aiding'). The
// promise settles when the run has ended.
export function runProgram(valueKeys, speedKeys, recording, groups) {
  return Module.ccall('schemes_web_run', null, ['string', 'string', 'number', 'string'],
               [valueKeys, speedKeys, recording ? 1 : 0, groups], { async: true });
}

// The program's WebAssembly stands in the page compressed (embedded.js): it
// is decompressed and compiled as a stream, off the page's thread, while
// the page goes on.
async function compileProgram(imports) {
  const program = await embeddedStream('program-code');
  const response = new Response(program, { headers: { 'Content-Type': 'application/wasm' } });
  return WebAssembly.instantiateStreaming(response, imports);
}

Module.instantiateWasm = (imports, receive) => {
  compileProgram(imports).then(
    ({ instance, module }) => receive(instance, module),
    (error) => console.error('The program could not be loaded:', error));
  return {};
};

// Runs emscripten's runtime, which stands in the page as text
// (assemble_page.mjs): it loads the program (above) and then calls
// onRuntimeInitialized.
export function loadProgram() {
  const runtime = document.createElement('script');
  runtime.textContent = document.getElementById('program-runtime').textContent;
  document.body.append(runtime);
}

// Calls `ready` once the program is loaded and can run.
export function whenLoaded(ready) {
  Module.onRuntimeInitialized = ready;
}

// Hands one key press to the program; returns whether it took it.
export function pressKey(key, code) {
  const characters = [...key];
  const character = characters.length === 1 ? key.codePointAt(0) : 0;
  Module.stringToUTF8(key, Module._schemes_web_key_name(), 64);
  Module.stringToUTF8(code, Module._schemes_web_key_code(), 64);
  const taken = Module._schemes_web_key(character) !== 0;
  afterInput();
  return taken;
}

// Ends the running program at its next step boundary, or where it waits for
// a key once it is woken (Restart).
export function stopProgram() {
  Module._schemes_web_stop();
  afterInput();
}

// Pause or Resume.
export function togglePause() {
  Module._schemes_web_pause();
  afterInput();
}

// While paused during the tracing: draws one more step and holds again;
// returns whether it could.
export function stepOnce() {
  const stepping = Module._schemes_web_step() !== 0;
  if (stepping) singleStepStarted();
  afterInput();
  return stepping;
}

// The student answered the practice's question: the coil side the program
// was held at is drawn.
export function answered() {
  Module._schemes_web_answered();
  readPause();
}

// Whether the run's tracing goes on without its pauses (a practice that
// resumes redraws what was answered before at once), or at its pace.
export const skipDelays = (skip) => Module._schemes_web_skip_delays(skip ? 1 : 0);

// The slot whose column holds pixel column x of the screen, 0 for none.
export const slotAt = (x) => Module._schemes_web_slot_at(x);
// The pole pitch τ and the slots per pole and phase q, as the run keeps
// them (0 before the numbers are typed).
export const polePitch = () => Module._schemes_web_pole_pitch();
export const slotsPerPolePhase = () => Module._schemes_web_slots_per_pole_phase();
// The winding factor of the fundamental of phase 1, 2 or 3 (U, V, W), 0 to
// 1, from the slots and directions the run's tracing draws; -1 before the
// tracing begins.
export const windingFactor = (phase) => Module._schemes_web_winding_factor(phase);

// The screens of the timeline: how many are recorded (the grid's and one a
// tracing step), and which is shown (-1: the live screen).
export const timelineSize = () => Module._schemes_web_timeline_size();
export function showPosition(position) {
  Module._schemes_web_show_position(position);
  readPause();
}

export function useLightPalette(light) {
  Module._schemes_web_set_palette(light ? 1 : 0);
  readPause();
}

// The screen as shown, 640 x 350 RGBA bytes, or null when there is none yet.
// A view of the program's memory: copy it before the program goes on.
export function frame(width, height) {
  const pixels = Module._schemes_web_frame();
  return pixels ? Module.HEAPU8.subarray(pixels, pixels + width * height * 4) : null;
}

// In the light colours, whatever is chosen (for print): timeline position
// `position` (-1: the live screen), or null where it is not recorded.
export function printFrame(width, height, position = -1) {
  const pixels = Module._schemes_web_print_frame(position);
  return pixels ? Module.HEAPU8.subarray(pixels, pixels + width * height * 4) : null;
}
