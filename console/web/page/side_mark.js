// A mark over the program's screen, never in its pixels: the coil side
// that the review of a practice shows (practice_review.js), drawn round the
// side's slot where the program draws coil sides, at the timeline position
// whose step draws it. It goes when the timeline moves on or a run starts.
import { slotAt } from './program.js';
import { timelinePosition } from './run_rules.js';
import { listenToRun } from './run_state.js';

const kWidth = 640;
const mark = document.getElementById('side-mark');
let markedAt = null;  // the timeline position marked

// The screen's pixel columns that the program counts to slot `slot`: the
// half slot pitch either side of its slot line. Null where none is.
function columnsOf(slot) {
  let left = null;
  let right = null;
  for (let x = 0; x < kWidth; x += 1) {
    if (slotAt(x + 0.5) !== slot) continue;
    left ??= x;
    right = x + 1;
  }
  return left === null ? null : [left, right];
}

// Marks the coil side in slot `slot` (as the program writes it) while the
// timeline shows position `position`.
export function markSide(slot, position) {
  const columns = columnsOf(Number(slot));
  if (!columns) return;
  mark.style.setProperty('--left', String(columns[0]));
  mark.style.setProperty('--right', String(columns[1]));
  markedAt = position;
  mark.hidden = false;
}

function unmark() {
  markedAt = null;
  mark.hidden = true;
}

listenToRun({
  runShown: unmark,
  positionShown(state) {
    if (timelinePosition(state) !== markedAt) unmark();
  },
});
