// The run in words: the caption under the screen and the screen's
// accessible name. The caption says what to type in each number entry,
// what the slot grid shows, each tracing step once it is drawn, that the
// winding is complete, the end prompt and the end; while paused it says
// so, and afterwards what the run says again. A step drawn for the Step
// button is said at once, in the frame that shows it; so is what the
// reader asked for (an earlier position of the timeline). A practice's
// question stands in its own panel: paused during one, the caption says
// what goes on and that the question stays open. The screen's name says
// what the screen shows: the start, the diagram for the values typed, the
// phase being traced, the complete winding.
import { sayInCaption, showCaption } from './caption.js';
import { phaseName } from './phases.js';
import { pausedAsShown, windingComplete } from './run_rules.js';
import { listenToRun } from './run_state.js';
import { nameScreen } from './screen.js';
import { sentenceOf } from './step_sentences.js';
import { say } from './words.js';

const kEntries = ['entryZ', 'entryP', 'entryY1'];
let lastStep = null;  // the last tracing step drawn
let lastCaption = null;  // what the run says now, in the current language
let paused = null;  // the caption says so: 'paused', 'during a question', or null
let steps = [];  // the steps recorded for the timeline: step N at N - 1

function parameters(values) {
  return { z: values[0], p: values[1], y1: values[2] };
}

// Z as the program keeps it (single precision; an unfinished exponent
// counts as its mantissa, a lone "-" or "." as 0). It numbers the slots
// when there are at least one and fewer than 50 of them; below one it has
// no slot to draw.
function slotCount(values) {
  return Math.fround(parseFloat(values[0]) || 0);
}

// What the run says now; shown at once (`now`) where the reader asked for
// it, else as the caption's pace allows.
function caption(build, now = false) {
  lastCaption = build;
  if (!paused) showCaption(build, now);
}

function captionSays(key, params, now = false) {
  caption(() => say(key, params), now);
}

// The last step's sentence (one function for every step, so that a fast
// run makes no garbage of them).
function stepSentence() {
  return sentenceOf(lastStep);
}

// Two sentences, each a line of its own.
function lastSentences() {
  return [stepSentence(), say('drawingComplete')];
}

// Position 0 is the slot grid before the first tracing step.
function positionCaption(position, end) {
  if (position === 0) return () => say('timelineGrid');
  const step = steps[position - 1];
  return () => say('timelineStep', { position, steps: end, sentence: sentenceOf(step) });
}

listenToRun({
  runShown() {
    lastStep = null;
    paused = null;
    steps = [];
    nameScreen('screenStart');
    captionSays(kEntries[0], undefined, true);
  },
  numberEntered({ values }) {
    if (values.length < kEntries.length) {
      captionSays(kEntries[values.length]);
    } else if (values.length === kEntries.length) {
      nameScreen('screenDiagram', parameters(values));
      const z = slotCount(values);
      captionSays(z < 1 ? 'gridDrawnNoSlots' : z < 50 ? 'gridDrawn' : 'gridDrawnUnnumbered', parameters(values));
    }
  },
  stepBegan({ values }, previous, step) {
    if (step.step === 1) nameScreen('screenTracing', { ...parameters(values), phase: phaseName(step.phase) });
  },
  stepDrawn(state, previous, step) {
    lastStep = step;
    if (state.timeline.recorded) steps[step.overall - 1] = step;
    // A step of the Step button is said in the frame that shows it.
    const now = state.stepping;
    if (windingComplete(step)) {
      nameScreen('screenComplete', parameters(state.values));
      caption(lastSentences, now);
    } else {
      caption(stepSentence, now);
    }
  },
  endPromptShown() {
    captionSays('endPrompt', undefined, true);
  },
  runEnded() {
    captionSays('runEnded', undefined, true);
  },
  // Which step's screen is shown, at once; a replay's own moves leave the
  // caption to its pace.
  positionShown(state, previous, byReplay) {
    const { shown, end } = state.timeline;
    showCaption(positionCaption(shown ?? end, end), !byReplay);
  },
  // While paused the caption says so, and whether a question stays open;
  // afterwards it says what the run says. A single step's pause and go say
  // nothing: the step's sentence stands.
  changed(state, previous) {
    const asking = state.question !== null;
    const nowPaused = pausedAsShown(state) ? (asking ? 'during a question' : 'paused') : null;
    if (nowPaused === paused) return;
    paused = nowPaused;
    if (state.stepping || previous.stepping) return;
    if (paused) sayInCaption(asking ? 'pausedQuestion' : 'paused', undefined, true);
    else if (lastCaption) showCaption(lastCaption, true);
  },
});
