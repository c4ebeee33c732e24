// What the program tells the page about its run: the numbers as they are
// typed, and each tracing step as it begins and once it is drawn. From it
// the page writes the caption, grows the winding table and keeps the
// screen's accessible name up to date. Other parts follow the same calls
// through runEvents (page_events.js).
import { sayInCaption, showCaption } from './caption.js';
import { runEvents } from './page_events.js';
import { nameScreen } from './screen.js';
import { clearTable, tableStepDrawn } from './table.js';
import { say } from './words.js';

const kPhaseNames = ['U', 'V', 'W'];
const kEntries = ['entryZ', 'entryP', 'entryY1'];
let values = [];  // the numbers of this run, as typed
let lastStep = null;  // the last tracing step drawn
let lastCaption = null;
let paused = false;

function phaseName(phase) {
  return kPhaseNames[phase - 1] || String(phase);
}

function parameters() {
  return { z: values[0], p: values[1], y1: values[2] };
}

function caption(build) {
  lastCaption = build;
  if (!paused) showCaption(build);
}

function captionSays(key, params) {
  caption(() => say(key, params));
}

export function runStarts() {
  values = [];
  lastStep = null;
  paused = false;
  clearTable();
  nameScreen('screenStart');
  captionSays(kEntries[0]);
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
    captionSays('gridDrawn', parameters());
  }
  runEvents.tell('numberEntered', text);
}

export function stepBegins(phase, step, overall, delaySeconds) {
  if (step === 1) {
    nameScreen('screenTracing', Object.assign(parameters(), { phase: phaseName(phase) }));
  }
  runEvents.tell('stepBegins', phase, step, overall, delaySeconds);
}

// A step's sentence in the current language.
export function sentenceOf(step) {
  const segment = step.kind === 'coilSide'
    ? say(step.upwards ? 'coilSideUp' : 'coilSideDown', { slot: step.slot })
    // lead, endConnectionAbove, endConnectionBelow or bus: their messages.
    : say(step.kind, { from: step.from, to: step.to });
  const params = {
    phase: phaseName(step.phase), step: step.step, steps: step.steps, segment, labels: step.labels.join(', '),
  };
  return say(step.labels.length ? 'stepWithTerminals' : 'step', params);
}

// The last step's sentence (one function for every step, so that a fast
// run makes no garbage of them).
function stepSentence() {
  return sentenceOf(lastStep);
}

function lastSentence() {
  return `${stepSentence()} ${say('drawingComplete')}`;
}

// step: { phase, step, steps, overall, kind, upwards, slot, from, to,
// labels }, slots as the program writes numbers.
export function stepDrawn(step) {
  tableStepDrawn(step, phaseName(step.phase));
  lastStep = step;
  if (step.phase === kPhaseNames.length && step.step === step.steps) {
    nameScreen('screenComplete', parameters());
    caption(lastSentence);
  } else {
    caption(stepSentence);
  }
  runEvents.tell('stepDrawn', step);
}

export function runEnded() {
  captionSays('runEnded');
  runEvents.tell('runEnded');
}

// While paused the caption says so (unless `quietly`: after a single
// step it goes on saying what the step drew); afterwards it says what it
// said before.
export function pauseChanged(nowPaused, quietly) {
  if (nowPaused === paused) return;
  paused = nowPaused;
  if (paused && !quietly) sayInCaption('paused');
  else if (!paused && lastCaption) showCaption(lastCaption);
}

// The caption as the run has it now, after it said something else (the
// timeline's screen moved back).
export function captionAgain() {
  if (paused) sayInCaption('paused');
  else if (lastCaption) showCaption(lastCaption);
}

// The numbers of this run, as typed so far.
export const typedValues = () => values.slice();
