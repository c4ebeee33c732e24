// The start and end of each run of the program, Restart, and the turns the
// program gives the browser in the middle of long stretches of computation.
import { showRunning } from './controls.js';
import { forgetWaiters, handOverKeptKeys, inputArrived } from './keys.js';
import { linkSpeedKeys, linkValueKeys } from './links.js';
import { programLoaded } from './palette.js';
import { runProgram, stopProgram } from './program.js';
import { stopReplay } from './replay.js';
import { focusScreen, screenChanged } from './screen.js';
import { timelineRecording } from './timeline.js';
import { runEnded, runStarts } from './tracing.js';

let isRunning = false;
let restartAsked = false;  // a new run starts as soon as this one has ended
let started = false;  // the page's first run has started its program

export function startRun() {
  showRun();
  runFromStart();
}

// The page's first run: the page shows it in one task and the program's
// first stretch (its first calls, which the browser compiles as they come)
// runs in the next, so that neither keeps the browser busy long. A key
// typed between the two is kept for it, as one typed while the page loads;
// Restart then has nothing to end, the run about to start is new.
let firstRunStarting = false;
export function startFirstRun() {
  showRun();
  firstRunStarting = true;
  yieldToBrowser().then(() => {
    firstRunStarting = false;
    runFromStart();
  });
}

function showRun() {
  isRunning = true;
  showRunning(true);
  runStarts();
  programLoaded();
  focusScreen();
}

// The program runs up to its first wait before runProgram returns: the
// keys kept for it go into its key buffer then, behind the link's.
function runFromStart() {
  document.body.dataset.state = 'running';
  started = true;
  runProgram(linkValueKeys(), linkSpeedKeys(), timelineRecording()).then(
    () => ended(),
    (error) => {
      console.error('Schemes stopped:', error);
      ended();
    });
  handOverKeptKeys();
}

// The last screen stays; a new run can start in the same page. After
// Restart it starts at once, in the same task, so that the page is never
// drawn between the two runs.
function ended() {
  isRunning = false;
  forgetWaiters();
  showRunning(false);
  document.body.dataset.state = 'ended';
  runEnded();
  screenChanged();
  if (restartAsked) {
    restartAsked = false;
    startRun();
  }
}

// Restart: a run that goes on is ended first, wherever it stands (paused,
// in a delay, waiting for a key), and the new one starts once it has.
export function restartRun() {
  if (firstRunStarting) return;
  if (!isRunning) {
    startRun();
    return;
  }
  restartAsked = true;
  stopReplay();
  stopProgram();
  inputArrived();
  focusScreen();
}

export const running = () => isRunning;
// A run is about to start whose program reads no key yet: the page's first
// (while the page loads, and until it starts), or the one Restart asked for
// while the last one ends. The keys typed meanwhile are kept for it.
export const runComing = () => !started || restartAsked;

// A message comes back sooner than a timer would; each message wakes the
// one who sent it, in order.
const channel = new MessageChannel();
const channelWaiters = [];
channel.port1.onmessage = () => channelWaiters.shift()?.();
export function yieldToBrowser() {
  return new Promise((resolve) => {
    channelWaiters.push(resolve);
    channel.port2.postMessage(0);
  });
}
