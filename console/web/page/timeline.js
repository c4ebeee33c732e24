// The timeline's range under the screen (timeline_moves.js): its end is
// the tracing steps drawn so far, its value the position shown; dragged,
// it moves the screen there. While the run draws at full speed, it follows
// the steps at most once a frame: they come far faster than anyone can see.
import { running, timelinePosition } from './run_rules.js';
import { listenToRun, runState } from './run_state.js';
import { moveTimeline } from './stepping.js';
import { listenToLanguage, put } from './words.js';

const range = document.getElementById('timeline');

function update() {
  const state = runState();
  range.disabled = !state.timeline.recorded;
  range.max = String(state.timeline.end);
  range.value = String(timelinePosition(state));
  put(range, 'timelineValue', { position: timelinePosition(state), steps: state.timeline.end },
      'aria-valuetext');
}

let updateAsked = false;
function askUpdate() {
  if (updateAsked) return;
  updateAsked = true;
  requestAnimationFrame(() => {
    updateAsked = false;
    update();
  });
}

range.addEventListener('input', () => moveTimeline(Number(range.value)));
listenToLanguage({ languageChanged: update });

listenToRun({
  runShown: update,
  stepBegan(state, previous) {
    if (state.timeline.recorded !== previous.timeline.recorded) update();
  },
  stepDrawn(state) {
    if (state.timeline.shown === null && running(state) && !state.paused) askUpdate();
    else update();
  },
  positionShown: update,
});
