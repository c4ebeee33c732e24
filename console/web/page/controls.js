// The page's buttons: Pause, Keys, Save picture, Full screen and Run again.
// Each gives the keyboard back to the program when it has done its work.
import { keypadShown, showKeypad, togglePause } from './keys.js';
import { pauseEvents } from './page_events.js';
import { paused } from './program.js';
import { running, startRun } from './run.js';
import { canvas, focusScreen } from './screen.js';
import { pauseChanged } from './tracing.js';
import { put } from './words.js';

const pauseButton = document.getElementById('pause');
const againButton = document.getElementById('run-again');
const keysButton = document.getElementById('show-keys');
const fullScreenButton = document.getElementById('full-screen');

// Called after every key press: the page changes only when the pause did.
// `quietly`: the caption keeps what it says (after a single step, the
// step's sentence).
let shownPaused = false;
export function showPause(quietly) {
  const nowPaused = paused();
  if (nowPaused === shownPaused) return;
  shownPaused = nowPaused;
  put(pauseButton, nowPaused ? 'resume' : 'pause');
  pauseChanged(nowPaused, quietly);
  pauseEvents.tell('pauseChanged', nowPaused);
}

pauseButton.addEventListener('click', () => {
  if (running()) togglePause();
  focusScreen();
});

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

document.getElementById('save-picture').addEventListener('click', () => {
  canvas.toBlob((blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'scheme.png';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }, 'image/png');
  focusScreen();
});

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

// While a run goes on, Pause works and Run again is hidden.
export function showRunning(isRunning) {
  againButton.hidden = isRunning;
  pauseButton.disabled = !isRunning;
  if (!isRunning) showPause();
}
