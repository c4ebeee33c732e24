// Resuming from an earlier position of the timeline: the recorded screens
// are shown one after another at the pace of the run, from the position
// shown up to the live one, and then the program goes on, so that the class
// sees the steps again instead of a jump to the live screen. The program
// stays paused meanwhile: it reads no key then, so it loses none.
import { showPause } from './controls.js';
import { togglePause } from './keys.js';
import { paceDelay } from './pace.js';
import { runEvents } from './page_events.js';
import { running } from './run.js';
import { reviewing, showTimelinePosition, timelineEnd, timelinePosition } from './timeline.js';

let frameRequest = null;  // while replaying
let from = 0;  // the position the replay started at
let startedAt = 0;

export const replaying = () => frameRequest !== null;

// Each screen, the live one too, stands for one pause of the run (none at
// its top speed); each frame shows the position that the time elapsed has
// reached, but one position a frame at the most, so that a browser that
// falls behind shows every step a little later rather than skip one. Once
// the live screen has stood its pause, the program goes on.
function advance(now) {
  frameRequest = null;
  const delay = paceDelay() ?? 1;
  const end = timelineEnd();
  const elapsed = Math.max(0, now - startedAt);
  const due = from + Math.floor(elapsed / (delay * 1000));
  const reached = delay > 0 ? Math.min(due, timelinePosition() + 1) : end + 1;
  if (reached > end) {
    if (reviewing()) showTimelinePosition(end, { replay: true });
    togglePause();
    return;
  }
  if (reached !== timelinePosition()) showTimelinePosition(reached, { replay: true });
  frameRequest = requestAnimationFrame(advance);
}

export function startReplay() {
  if (replaying() || !running()) return;
  from = timelinePosition();
  startedAt = performance.now();
  frameRequest = requestAnimationFrame(advance);
  showPause();
}

// Holds the replay where it stands: the program stays paused there.
export function stopReplay() {
  if (!replaying()) return;
  cancelAnimationFrame(frameRequest);
  frameRequest = null;
  showPause();
}

runEvents.listen({ runStarts: stopReplay, runEnded: stopReplay });
