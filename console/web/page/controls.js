// The page's buttons: Pause, Restart, Keys, Full screen and Run again, and
// what Pause stands for on the keyboard (the Pause key, Space). Each gives
// the keyboard back to the program when it has done its work.
import { keypadShown, showKeypad, togglePause } from './keys.js';
import { pauseEvents } from './page_events.js';
import { paused } from './program.js';
import { replaying, startReplay, stopReplay } from './replay.js';
import { restartRun, running, startRun } from './run.js';
import { focusScreen } from './screen.js';
import { reviewing } from './timeline.js';
import { pauseChanged } from './tracing.js';
import { put } from './words.js';

const pauseButton = document.getElementById('pause');
const againButton = document.getElementById('run-again');
const restartButton = document.getElementById('restart');
const keysButton = document.getElementById('show-keys');
const fullScreenButton = document.getElementById('full-screen');

// Called after every key press: the page changes only when the pause did.
// A replay of the timeline counts as going on, though the program waits
// for its end. `quietly`: the caption keeps what it says (after a single
// step, the step's sentence).
let shownPaused = false;
export function showPause(quietly) {
  const nowPaused = paused() && !replaying();
  if (nowPaused === shownPaused) return;
  shownPaused = nowPaused;
  put(pauseButton, nowPaused ? 'resume' : 'pause');
  pauseChanged(nowPaused, quietly);
  pauseEvents.tell('pauseChanged', nowPaused);
}

// Pause or Resume, as the button, the Pause key and Space do it. From an
// earlier position of the timeline the run goes on by replaying the steps
// recorded since (replay.js); Pause during the replay holds it there.
export function pauseOrResume() {
  if (!running()) return;
  if (replaying()) stopReplay();
  else if (paused() && reviewing()) startReplay();
  else togglePause();
}

pauseButton.addEventListener('click', () => {
  pauseOrResume();
  focusScreen();
});

restartButton.addEventListener('click', restartRun);

// The whole page goes full screen, so that its buttons and keys stay at
// hand on a projector or a tablet.
const root = document.documentElement;
fullScreenButton.addEventListener('click', () => {
  if (document.fullscreenElement || document.webkitFullscreenElement) {
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
  } else if (root.requestFullscreen || root.webkitRequestFullscreen) {
    (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
  }
  focusScreen();
});
for (const change of ['fullscreenchange', 'webkitfullscreenchange']) {
  document.addEventListener(change, () => {
    const full = Boolean(document.fullscreenElement || document.webkitFullscreenElement);
    put(fullScreenButton, full ? 'leaveFullScreen' : 'fullScreen');
  });
}

function setKeypadShown(shown) {
  showKeypad(shown);
  keysButton.setAttribute('aria-pressed', String(shown));
}
keysButton.addEventListener('click', () => {
  setKeypadShown(!keypadShown());
  focusScreen();
});
// On a touch screen the key row is there from the start.
keysButton.setAttribute('aria-pressed', String(window.matchMedia('(pointer: coarse)').matches));

againButton.addEventListener('click', () => {
  if (!running()) startRun();
});

// While a run goes on, Pause works and Run again is hidden. Restart works
// once the program is loaded.
export function showRunning(isRunning) {
  againButton.hidden = isRunning;
  pauseButton.disabled = !isRunning;
  restartButton.disabled = false;
  if (!isRunning) showPause();
}
