// Key presses for the program: the keyboard anywhere in the page but the
// dialogs and the controls, and the on-screen keys. The program waits for
// the next input through nextInput().
import { showPause } from './controls.js';
import { errorDialogOpen } from './dialog.js';
import { helpOpen } from './help.js';
import * as program from './program.js';
import { running } from './run.js';
import { canvas, focusScreen } from './screen.js';
import { arrowKey } from './stepping.js';

const keypad = document.getElementById('keypad');
let inputWaiters = [];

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

// Hands one key press to the program; returns whether it took it.
function press(key, code) {
  const taken = program.pressKey(key, code);
  showPause();
  inputArrived();
  return taken;
}

export function togglePause() {
  program.togglePause();
  showPause();
  inputArrived();
}

document.addEventListener('keydown', (event) => {
  if (event.isComposing || errorDialogOpen() || helpOpen()) return;
  if (event.target !== canvas && event.target !== document.body) return;
  // After a run the arrows still move through its steps.
  if (!running()) {
    if (arrowKey(event.key)) event.preventDefault();
    return;
  }
  // The browser's own shortcuts stay the browser's; AltGr still types.
  const altGraph = event.getModifierState('AltGraph');
  if (!altGraph && (event.ctrlKey || event.metaKey || event.altKey)) return;
  // Tab moves between the page's controls, so that the screen is no trap
  // for the keyboard. The program loses nothing by it: a number refuses a
  // Tab, and where any key will do, any other key does.
  if (event.key === 'Tab') return;
  if (event.key === 'Pause') {
    togglePause();
    event.preventDefault();
    return;
  }
  // While paused, the arrows move through the steps (stepping.js).
  if (arrowKey(event.key)) {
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
    if (running()) press(button.dataset.key, button.dataset.code);
    focusScreen();
  });
}

// The styles show the keys on a touch screen until the page says otherwise.
export function showKeypad(shown) {
  document.body.dataset.keypad = shown ? 'shown' : 'hidden';
}
export const keypadShown = () => getComputedStyle(keypad).display !== 'none';
