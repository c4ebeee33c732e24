// What the program tells the page about its run: the numbers as they are
// typed, each tracing step as it begins and once it is drawn, and the end
// prompt. From it the page writes the caption, grows the winding table and
// keeps the screen's accessible name up to date. Other parts follow the same
// calls through runEvents (page_events.js).
import { sayInCaption, showCaption } from './caption.js';
import { runEvents } from './page_events.js';
import { kPhaseNames, phaseName } from './phases.js';
import { nameScreen } from './screen.js';
import { singleStepping } from './stepping.js';
import { clearTable, tableStepDrawn } from './table.js';
import { say } from './words.js';

const kEntries = ['entryZ', 'entryP', 'entryY1'];
let values = [];  // the numbers of this run, as typed
let lastStep = null;  // the last tracing step drawn
let lastCaption = null;
let paused = false;
let tracing = false;  // the first tracing step began and the last is not drawn

function parameters() {
  return { z: values[0], p: values[1], y1: values[2] };
}

// Z as the program keeps it (single precision; an unfinished exponent
// counts as its mantissa, a lone "-" or "." as 0). It numbers the slots
// when there are at least one and fewer than 50 of them; below one it has
// no slot to draw.
function slotCount() {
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

// What the run says now, shown at once and again after a pause: a
// practice's question (practice.js).
export function runCaption(build) {
  caption(build, true);
}

export function runStarts() {
  values = [];
  lastStep = null;
  paused = false;
  tracing = false;
  clearTable();
  nameScreen('screenStart');
  captionSays(kEntries[0], undefined, true);
  runEvents.tell('runStarts');
}

// A number entry ended with Enter; `text` is the entry as typed (an empty
// entry gives 0).
export function numberEntered(text) {
  values.push(text === '' ? '0' : text);
  if (values.length < kEntries.length) {
    captionSays(kEntries[values.length]);
  } else if (values.length === kEntries.length) {
    nameScreen('screenDiagram', parameters());
    const z = slotCount();
    captionSays(z < 1 ? 'gridDrawnNoSlots' : z < 50 ? 'gridDrawn' : 'gridDrawnUnnumbered', parameters());
  }
  runEvents.tell('numberEntered', text);
}

export function stepBegins(phase, step, overall, delaySeconds) {
  if (overall === 1) tracing = true;
  if (step === 1) {
    nameScreen('screenTracing', Object.assign(parameters(), { phase: phaseName(phase) }));
  }
  runEvents.tell('stepBegins', phase, step, overall, delaySeconds);
}

// A step's segment in the current language. An end connection is drawn in
// two steps: from the coil side out to its apex (above the slots: up the
// screen; below them: down), then back to the next coil side.
function segmentOf(step) {
  const params = { from: step.from, to: step.to };
  switch (step.kind) {
    case 'coilSide':
      return say(step.upwards ? 'coilSideUp' : 'coilSideDown', { slot: step.slot });
    case 'endConnectionAbove':
      return say(step.upwards ? 'endConnectionAboveToApex' : 'endConnectionAboveFromApex', params);
    case 'endConnectionBelow':
      return say(step.upwards ? 'endConnectionBelowFromApex' : 'endConnectionBelowToApex', params);
    case 'bus':
      return say('groupConnection', params);
    default:
      return say('lead', params);
  }
}

// A step's sentence in the current language.
export function sentenceOf(step) {
  const params = { phase: phaseName(step.phase), step: step.step, steps: step.steps, segment: segmentOf(step) };
  if (!step.labels.length) return say('step', params);
  return say('stepWithTerminals', Object.assign(params, {
    terminals: step.labels.length, labels: step.labels.join(', '),
  }));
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

// step: { phase, step, steps, overall, kind, upwards, slot, from, to,
// labels }, slots as the program writes numbers. A step drawn for the Step
// button is said at once, in the frame that shows it.
export function stepDrawn(step) {
  tableStepDrawn(step, phaseName(step.phase));
  lastStep = step;
  const now = singleStepping();
  if (step.phase === kPhaseNames.length && step.step === step.steps) {
    tracing = false;
    nameScreen('screenComplete', parameters());
    caption(lastSentences, now);
  } else {
    caption(stepSentence, now);
  }
  runEvents.tell('stepDrawn', step);
}

// The end prompt is on the screen: the caption says what it says.
export function endPromptShown() {
  captionSays('endPrompt', undefined, true);
}

export function runEnded() {
  tracing = false;
  captionSays('runEnded', undefined, true);
  runEvents.tell('runEnded');
}

// While paused the caption says so (unless `quietly`: after a single
// step, or a move of the timeline, it says what is shown); afterwards it
// says what the run says.
export function pauseChanged(nowPaused, quietly) {
  if (nowPaused === paused) return;
  paused = nowPaused;
  if (quietly) return;
  if (paused) sayInCaption('paused', undefined, true);
  else if (lastCaption) showCaption(lastCaption, true);
}

// The numbers of this run, as typed so far.
export const typedValues = () => values.slice();
// From the first tracing step until the last is drawn, paused or not.
export const tracingRuns = () => tracing;
