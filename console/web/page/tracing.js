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

// The program numbers the slots when there are at least one and fewer than
// 50 of them, Z as it keeps it (single precision; an unfinished exponent
// counts as its mantissa, a lone "-" or "." as 0).
function slotsNumbered() {
  const z = Math.fround(parseFloat(values[0]) || 0);
  return z >= 1 && z < 50;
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
    captionSays(slotsNumbered() ? 'gridDrawn' : 'gridDrawnUnnumbered', parameters());
  }
  runEvents.tell('numberEntered', text);
}

export function stepBegins(phase, step, overall, delaySeconds) {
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
