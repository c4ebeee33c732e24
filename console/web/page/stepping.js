// Step and Step back, the reader's moves along the timeline, and what a
// lecture's keys do. Step back moves the timeline one position back. Step
// moves it forward through the recorded positions first; at the live end,
// while the program is paused during the tracing, it lets the program draw
// exactly one more tracing step at once and hold again. A move of the
// reader's holds a replay where it stands.
import { stepOnce } from './program.js';
import { canStepBack, canStepLive, reviewing, timelinePosition } from './run_rules.js';
import { runState } from './run_state.js';
import { stopReplay } from './replay.js';
import { showTimelinePosition } from './timeline_moves.js';

export function moveTimeline(position) {
  stopReplay();
  showTimelinePosition(position);
}

export function step() {
  const state = runState();
  if (reviewing(state)) moveTimeline(timelinePosition(state) + 1);
  else if (canStepLive(state)) stepOnce();
}

export function stepBack() {
  const state = runState();
  if (canStepBack(state)) moveTimeline(timelinePosition(state) - 1);
}

// ← and → are Step back and Step, and so are Page Up and Page Down, as a
// presenter's clicker sends them; Home and End move to the timeline's ends.
const kLectureKeys = {
  ArrowLeft: stepBack,
  PageUp: stepBack,
  ArrowRight: step,
  PageDown: step,
  Home: () => moveTimeline(0),
  End: () => moveTimeline(runState().timeline.end),
};

// A lecture's key, once run_rules.js has found it the page's.
export const lectureKey = (key) => kLectureKeys[key]();
