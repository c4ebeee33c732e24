// The start and end of each run of the program, and the turns it gives the
// browser in the middle of long stretches of computation.
import { showRunning } from './controls.js';
import { forgetWaiters } from './keys.js';
import { linkSpeedKeys, linkValueKeys } from './links.js';
import { programLoaded } from './palette.js';
import { runProgram } from './program.js';
import { focusScreen, screenChanged } from './screen.js';
import { timelineRecording } from './timeline.js';
import { runEnded, runStarts } from './tracing.js';

let isRunning = false;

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

// The last screen stays; a new run can start in the same page.
function ended() {
  isRunning = false;
  forgetWaiters();
  showRunning(false);
  document.body.dataset.state = 'ended';
  runEnded();
  screenChanged();
}

export const running = () => isRunning;

export function titleChanged(title) {
  document.title = title;
}

// A message comes back sooner than a timer would.
const channel = new MessageChannel();
let channelWaiter = null;
channel.port1.onmessage = () => {
  const wake = channelWaiter;
  channelWaiter = null;
  if (wake) wake();
};
export function yieldToBrowser() {
  return new Promise((resolve) => {
    channelWaiter = resolve;
    channel.port2.postMessage(0);
  });
}
