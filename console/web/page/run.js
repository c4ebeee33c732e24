// The start and end of each run of the program, Restart, and the turns the
// program gives the browser in the middle of long stretches of computation.
import { showRunning } from './controls.js';
import { forgetWaiters, inputArrived } from './keys.js';
import { linkSpeedKeys, linkValueKeys } from './links.js';
import { programLoaded } from './palette.js';
import { runProgram, stopProgram } from './program.js';
import { stopReplay } from './replay.js';
import { focusScreen, screenChanged } from './screen.js';
import { timelineRecording } from './timeline.js';
import { runEnded, runStarts } from './tracing.js';

let isRunning = false;
let restartAsked = false;  // a new run starts as soon as this one has ended

export function startRun() {
  isRunning = true;
  showRunning(true);
  document.body.dataset.state = 'running';
  runStarts();
  programLoaded();
  focusScreen();
  runProgram(linkValueKeys(), linkSpeedKeys(), timelineRecording()).then(
    () => ended(),
    (error) => {
      console.error('Schemes stopped:', error);
      ended();
    });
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
