// Key presses for the program: the keyboard anywhere in the page but the
// dialogs and the controls, and the on-screen keys. The program waits for
// the next input through nextInput(). A few keys are the page's at times
// when the program reads no key (a lecture's keys, below); at any other
// time every key is the program's. Keys typed before the program reads
// them (while the page loads, or Restart ends the last run) are kept, in
// order, and handed to it when it starts, as the console's key buffer
// keeps what is typed ahead.
import { pauseOrResume, showPause } from './controls.js';
import { errorDialogOpen } from './dialog.js';
import { helpOpen } from './help.js';
import * as program from './program.js';
import { replaying, startReplay } from './replay.js';
import { runComing, running } from './run.js';
import { canvas, focusScreen } from './screen.js';
import { lectureKey } from './stepping.js';
import { reviewing } from './timeline.js';
import { tracingRuns } from './tracing.js';

const keypad = document.getElementById('keypad');
let inputWaiters = [];
let keptKeys = [];  // [key, code] typed for a run that has not started
// While the practice asks a question (practice.js), the keys the page
// would hand the program are the question's: this takes each, and says
// whether it took it.
let questionKeys = () => false;

export function takeKeysForQuestion(take) {
  questionKeys = take;
}

// Wakes the program where it waits for input.
export function inputArrived() {
  const waiters = inputWaiters;
  inputWaiters = [];
  for (const wake of waiters) wake();
}

export function nextInput() {
  return new Promise((resolve) => inputWaiters.push(resolve));
}

// A run that ended waits for nothing more.
export function forgetWaiters() {
  inputWaiters = [];
}

// Hands one key press to the program; returns whether it took it. With the
// timeline moved back the program is paused, and the key that would end
// its pause (and never reach it) lets the run go on by replaying the steps
// recorded since; during that replay the program is still paused and a key
// ends nothing more.
function press(key, code) {
  if (replaying()) return true;
  if (reviewing() && program.paused()) {
    startReplay();
    return true;
  }
  const taken = program.pressKey(key, code);
  showPause();
  inputArrived();
  return taken;
}

// The run has started its program: the keys kept for it are its own now,
// in the order they were typed.
export function handOverKeptKeys() {
  const keys = keptKeys;
  keptKeys = [];
  for (const [key, code] of keys) press(key, code);
}

// A key typed by one of the page's buttons (the on-screen keys, − and +).
export function typeForProgram(key, code) {
  if (runComing()) keptKeys.push([key, code]);
  else if (running() && !questionKeys(key)) press(key, code);
}

export function togglePause() {
  program.togglePause();
  showPause();
  inputArrived();
}

document.addEventListener('keydown', (event) => {
  if (event.isComposing || errorDialogOpen() || helpOpen()) return;
  if (event.target !== canvas && event.target !== document.body) return;
  // After a run the timeline's keys still move through its steps.
  if (!running() && !runComing()) {
    if (lectureKey(event.key)) event.preventDefault();
    return;
  }
  // The browser's own shortcuts stay the browser's; AltGr still types.
  const altGraph = event.getModifierState('AltGraph');
  if (!altGraph && (event.ctrlKey || event.metaKey || event.altKey)) return;
  // Tab moves between the page's controls, so that the screen is no trap
  // for the keyboard. The program loses nothing by it: a number refuses a
  // Tab, and where any key will do, any other key does.
  if (event.key === 'Tab') return;
  // A run is coming: it takes the key once it starts. The Pause key has
  // nothing to hold yet.
  if (runComing()) {
    if (event.key !== 'Pause') keptKeys.push([event.key, event.code]);
    if (!/^F\d+$/.test(event.key)) event.preventDefault();
    return;
  }
  // The Pause key, and Space while the phases are drawn, when the program
  // reads no key but + and -: laptops have no Pause key.
  if (event.key === 'Pause' || (event.key === ' ' && tracingRuns())) {
    pauseOrResume();
    event.preventDefault();
    return;
  }
  // While paused, the arrows, Page Up and Down, Home and End move through
  // the steps (stepping.js).
  if (lectureKey(event.key)) {
    event.preventDefault();
    return;
  }
  // A question of the practice is open: no key reaches the program.
  if (questionKeys(event.key)) {
    event.preventDefault();
    return;
  }
  // Function keys reach the program and keep their meaning to the
  // browser (reload, full screen); the others are the program's alone.
  if (press(event.key, event.code) && !/^F\d+$/.test(event.key)) event.preventDefault();
});

for (const button of keypad.querySelectorAll('button')) {
  // The canvas keeps the focus, so that a keyboard still works after a tap.
  button.addEventListener('pointerdown', (event) => event.preventDefault());
  button.addEventListener('click', () => {
    typeForProgram(button.dataset.key, button.dataset.code);
    focusScreen();
  });
}

// The styles show the keys on a touch screen until the page says otherwise.
export function showKeypad(shown) {
  document.body.dataset.keypad = shown ? 'shown' : 'hidden';
}
export const keypadShown = () => getComputedStyle(keypad).display !== 'none';
