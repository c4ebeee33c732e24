// Moves along the timeline: a range from 0 (the slot grid before the first
// tracing step) to the number of tracing steps drawn so far, all phases
// counted, whose end is the live screen. Moving it back pauses the program
// and shows the screen exactly as it stood when that many steps had been
// drawn (the program records them); moving it to the end shows the live
// screen again, still paused. After a run it still works.
import * as program from './program.js';
import { running } from './run_rules.js';
import { positionShown, runState } from './run_state.js';
import { screenChanged } from './screen.js';

// Shows position `position`, 0 to the end. `byReplay`: a replay's own move.
export function showTimelinePosition(position, byReplay = false) {
  const state = runState();
  if (!state.timeline.recorded) return;
  const to = Math.max(0, Math.min(position, state.timeline.end));
  if (to < state.timeline.end) {
    if (running(state) && !state.paused) program.togglePause();
    program.showPosition(to);
    positionShown(to, byReplay);
  } else {
    program.showPosition(-1);
    positionShown(null, byReplay);
  }
  screenChanged();
}
