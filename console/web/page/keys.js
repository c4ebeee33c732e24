// Key presses: the keyboard anywhere in the page but its dialogs and
// controls, and the on-screen keys, each handed to whoever run_rules.js's
// keyOwner says it is: the browser, the page (Pause, a lecture's keys), a
// practice's question, the replay, or the program. Keys typed before the
// program reads them (while the page loads, or Restart ends the last run)
// are kept, in order, and handed to it when its run starts, as the
// console's key buffer keeps what is typed ahead.
import { pauseOrResume } from './pausing.js';
import { pressKey } from './program.js';
import { startReplay } from './replay.js';
import { keyOwner } from './run_rules.js';
import { runState } from './run_state.js';
import { canvas, focusScreen } from './screen.js';
import { lectureKey } from './stepping.js';

let keptKeys = [];  // [key, code] typed for a run that has not started
// While the practice asks a question (practice_panel.js), the keys the page
// would hand the program are the question's: this takes each.
let questionKey = () => {};

export function takeQuestionKeys(take) {
  questionKey = take;
}
// Between two windings of a set (practice_set.js) the keys the program
// would read are the set's while `between()` says so.
let between = () => false;
let betweenKey = () => {};

export function takeKeysBetweenWindings(whether, take) {
  between = whether;
  betweenKey = take;
}

// Hands the key to its owner (not the browser, not the page); returns
// whether the key was taken.
function take(owner, key, code) {
  switch (owner) {
    case 'kept':
      keptKeys.push([key, code]);
      return true;
    case 'question':
      questionKey(key);
      return true;
    // With the timeline moved back the program is paused, and the key that
    // would end its pause (and never reach it) lets the run go on by
    // replaying the steps recorded since; during that replay a key ends
    // nothing more.
    case 'replay':
      startReplay();
      return true;
    case 'program':
      if (between()) {
        betweenKey(key);
        return true;
      }
      return pressKey(key, code);
    default:
      return false;
  }
}

// The run has started its program: the keys kept for it are its own now,
// in the order they were typed.
export function handOverKeptKeys() {
  const keys = keptKeys;
  keptKeys = [];
  for (const [key, code] of keys) pressKey(key, code);
}

// A key typed by one of the page's buttons (the on-screen keys, − and +).
export function typeForProgram(key, code) {
  take(keyOwner(runState(), key), key, code);
}

document.addEventListener('keydown', (event) => {
  if (event.isComposing || document.querySelector('dialog[open]')) return;
  if (event.target !== canvas && event.target !== document.body) return;
  // The browser's own shortcuts stay the browser's; AltGr still types.
  const shortcut = !event.getModifierState('AltGraph') && (event.ctrlKey || event.metaKey || event.altKey);
  const owner = keyOwner(runState(), event.key, shortcut);
  if (owner === 'page') {
    if (event.key === 'Pause' || event.key === ' ') pauseOrResume();
    else lectureKey(event.key);
    event.preventDefault();
    return;
  }
  // Function keys reach the program and keep their meaning to the
  // browser (reload, full screen); the others are the program's alone.
  if (take(owner, event.key, event.code) && !/^F\d+$/.test(event.key)) event.preventDefault();
});

for (const button of document.getElementById('keypad').querySelectorAll('button')) {
  // The canvas keeps the focus, so that a keyboard still works after a tap.
  button.addEventListener('pointerdown', (event) => event.preventDefault());
  button.addEventListener('click', () => {
    typeForProgram(button.dataset.key, button.dataset.code);
    focusScreen();
  });
}
