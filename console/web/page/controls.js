// The page's buttons: Pause, Restart, Keys, Full screen and Run again. Each
// gives the keyboard back to the program when it has done its work. While
// a run goes on, Pause works and Run again is hidden; Restart works once
// the program is loaded.
import { pauseOrResume } from './pausing.js';
import { restartRun, startRun } from './run.js';
import { pausedAsShown, running } from './run_rules.js';
import { listenToRun, runState } from './run_state.js';
import { focusScreen } from './screen.js';
import { put } from './words.js';

const pauseButton = document.getElementById('pause');
const againButton = document.getElementById('run-again');
const restartButton = document.getElementById('restart');
const keysButton = document.getElementById('show-keys');
const fullScreenButton = document.getElementById('full-screen');
const keypad = document.getElementById('keypad');

pauseButton.addEventListener('click', () => {
  pauseOrResume();
  focusScreen();
});

restartButton.addEventListener('click', restartRun);

// The page changes only when what it shows did.
let shown = { running: false, paused: false, loaded: false };
listenToRun({
  changed(state) {
    const now = { running: running(state), paused: pausedAsShown(state), loaded: state.stage !== 'loading' };
    if (now.running !== shown.running) {
      againButton.hidden = now.running;
      pauseButton.disabled = !now.running;
    }
    if (now.paused !== shown.paused) put(pauseButton, now.paused ? 'resume' : 'pause');
    if (now.loaded !== shown.loaded) restartButton.disabled = !now.loaded;
    shown = now;
  },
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

// The styles show the on-screen keys on a touch screen until the Keys
// button says otherwise.
function setKeypadShown(shown) {
  document.body.dataset.keypad = shown ? 'shown' : 'hidden';
  keysButton.setAttribute('aria-pressed', String(shown));
}
keysButton.addEventListener('click', () => {
  setKeypadShown(getComputedStyle(keypad).display === 'none');
  focusScreen();
});
// On a touch screen the key row is there from the start.
keysButton.setAttribute('aria-pressed', String(window.matchMedia('(pointer: coarse)').matches));

againButton.addEventListener('click', () => {
  if (!running(runState())) startRun();
});
