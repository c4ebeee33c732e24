// The start and end of each run of the program, Restart, and the turns the
// program gives the browser in the middle of long stretches of computation.
import { nextGroups } from './group_choice.js';
import { handOverKeptKeys } from './keys.js';
import { linkSpeedKeys, linkValueKeys, timelineRecording } from './link.js';
import { forgetWaiters, runProgram, stopProgram } from './program.js';
import { stopReplay } from './replay.js';
import { running } from './run_rules.js';
import { programStarted, restartAsked, runEnded, runShown, runState } from './run_state.js';
import { focusScreen, screenChanged } from './screen.js';

export function startRun() {
  showRun();
  runFromStart();
}

// The page's first run: the page shows it in one task and the program's
// first stretch (its first calls, which the browser compiles as they come)
// runs in the next, so that neither keeps the browser busy long. A key
// typed between the two is kept for it, as one typed while the page loads;
// Restart then has nothing to end, the run about to start is new.
export function startFirstRun() {
  showRun();
  yieldToBrowser().then(runFromStart);
}

function showRun() {
  runShown(nextGroups());
  focusScreen();
}

// The program runs up to its first wait before runProgram returns: the
// keys kept for it go into its key buffer then, behind the link's.
function runFromStart() {
  document.body.dataset.state = 'running';
  programStarted();
  runProgram(linkValueKeys(), linkSpeedKeys(), timelineRecording(), runState().groups).then(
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
  const restart = runState().restartAsked;
  forgetWaiters();
  document.body.dataset.state = 'ended';
  runEnded();
  screenChanged();
  if (restart) startRun();
}

// Restart: a run that goes on is ended first, wherever it stands (paused,
// in a delay, waiting for a key), and the new one starts once it has.
export function restartRun() {
  const state = runState();
  if (state.stage === 'loading' || state.stage === 'starting') return;
  if (!running(state)) {
    startRun();
    return;
  }
  restartAsked();
  stopReplay();
  stopProgram();
  focusScreen();
}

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
