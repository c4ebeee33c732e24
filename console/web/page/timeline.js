// The timeline: a range from 0 (the slot grid before the first tracing
// step) to the number of tracing steps drawn so far, all phases counted.
// Its end is the live screen. Moving it back pauses the program and shows
// the screen exactly as it stood when that many steps had been drawn (the
// program records them); moving it to the end shows the live screen again,
// still paused. After a run it still works. The caption says which step's
// screen is shown.
// ?timeline=off runs without recording, for the page's measurement only.
import { showCaption } from './caption.js';
import { togglePause } from './keys.js';
import { languageEvents, pauseEvents, runEvents } from './page_events.js';
import { paused, showPosition, timelineSize } from './program.js';
import { running } from './run.js';
import { screenChanged } from './screen.js';
import { refreshStepButtons } from './stepping.js';
import { captionAgain, sentenceOf } from './tracing.js';
import { put, say } from './words.js';

const range = document.getElementById('timeline');
const recording = new URLSearchParams(location.search).get('timeline') !== 'off';
let drawn = 0;  // tracing steps drawn: the range's end
let shown = null;  // the recorded position shown, or null for the live screen
let recorded = false;  // a position is recorded in this run
let steps = [];  // the steps drawn, for the caption: step N at N - 1

// The range follows the steps at most once a frame: at top speed they
// come far faster than anyone can see.
let updateAsked = false;
function askUpdate() {
  if (updateAsked) return;
  updateAsked = true;
  requestAnimationFrame(() => {
    updateAsked = false;
    update();
  });
}

function update() {
  range.disabled = !recorded;
  range.max = String(drawn);
  range.value = String(shown === null ? drawn : shown);
  put(range, 'timelineValue', { position: Number(range.value), steps: drawn }, 'aria-valuetext');
  refreshStepButtons();
}

function captionOf(position) {
  if (position === 0) return () => say('timelineGrid');
  const step = steps[position - 1];
  return () => say('timelineStep', { position, steps: drawn, sentence: sentenceOf(step) });
}

// Shows position `position`, 0 .. drawn; the end is the live screen.
export function showTimelinePosition(position) {
  if (!recorded) return;
  const to = Math.max(0, Math.min(position, drawn));
  if (to < drawn) {
    if (running() && !paused()) togglePause();
    shown = to;
    showPosition(to);
    showCaption(captionOf(to));
  } else {
    const wasShown = shown;
    shown = null;
    showPosition(-1);
    if (wasShown !== null) captionAgain();
  }
  screenChanged();
  update();
}

range.addEventListener('input', () => showTimelinePosition(Number(range.value)));
languageEvents.listen({ languageChanged: update });

// Any key or Resume lets the program go on: the live screen again.
pauseEvents.listen({
  pauseChanged(nowPaused) {
    if (!nowPaused && shown !== null && running()) showTimelinePosition(drawn);
  },
});

runEvents.listen({
  runStarts() {
    drawn = 0;
    shown = null;
    recorded = false;
    steps = [];
    update();
  },
  stepBegins(phase, step, overall) {
    if (overall !== 1 || !recording) return;
    recorded = true;
    update();
  },
  stepDrawn(step) {
    drawn = recording ? timelineSize() - 1 : step.overall;
    if (recording) steps[step.overall - 1] = step;
    if (shown === null && running() && !paused()) askUpdate();
    else update();
  },
});

export const timelineRecording = () => recording;
// The position shown, the end when the live screen is.
export const timelinePosition = () => (shown === null ? drawn : shown);
export const timelineEnd = () => drawn;
export const reviewing = () => shown !== null;
export const timelineUsable = () => recorded;
