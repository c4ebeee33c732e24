// Resuming from an earlier position of the timeline: the recorded screens
// are shown one after another at the pace of the run, from the position
// shown up to the live one, and then the program goes on, so that the class
// sees the steps again instead of a jump to the live screen. The program
// stays paused meanwhile: it reads no key then, so it loses none.
import { togglePause } from './program.js';
import { reviewing, running, timelinePosition } from './run_rules.js';
import { listenToRun, replayStarted, replayStopped, runState } from './run_state.js';
import { showTimelinePosition } from './timeline_moves.js';

let frameRequest = null;  // while replaying
let from = 0;  // the position the replay started at
let startedAt = 0;

// Each screen, the live one too, stands for one pause of the run (none at
// its top speed); each frame shows the position that the time elapsed has
// reached, but one position a frame at the most, so that a browser that
// falls behind shows every step a little later rather than skip one. Once
// the live screen has stood its pause, the program goes on, and then the
// replay ends: the run is never shown paused between the two.
function advance(now) {
  frameRequest = null;
  const state = runState();
  const delay = state.delay ?? 1;
  const end = state.timeline.end;
  const elapsed = Math.max(0, now - startedAt);
  const due = from + Math.floor(elapsed / (delay * 1000));
  const reached = delay > 0 ? Math.min(due, timelinePosition(state) + 1) : end + 1;
  if (reached > end) {
    if (reviewing(state)) showTimelinePosition(end, true);
    togglePause();
    replayStopped();
    return;
  }
  if (reached !== timelinePosition(state)) showTimelinePosition(reached, true);
  frameRequest = requestAnimationFrame(advance);
}

export function startReplay() {
  const state = runState();
  if (state.replaying || !running(state)) return;
  from = timelinePosition(state);
  startedAt = performance.now();
  frameRequest = requestAnimationFrame(advance);
  replayStarted();
}

// Holds the replay where it stands: the program stays paused there.
export function stopReplay() {
  if (!runState().replaying) return;
  cancelAnimationFrame(frameRequest);
  frameRequest = null;
  replayStopped();
}

// A run that starts or ends replays nothing.
function forgetReplay() {
  if (frameRequest !== null) cancelAnimationFrame(frameRequest);
  frameRequest = null;
}
listenToRun({ runShown: forgetReplay, runEnded: forgetReplay });
