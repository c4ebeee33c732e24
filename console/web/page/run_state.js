// The run's state, and its one owner: where the run stands, whether the
// program is paused or draws a single step, which timeline position is
// shown, whether a replay goes on or a practice question holds the
// program, and whether a restart is asked. Only the named transitions below
// change it; each makes a new frozen state and then tells every listener
// that has a method of its name, as method(state, previous, ...arguments),
// and every listener's changed(state, previous, name). The rules read from
// it are run_rules.js's. This module imports nothing, so that every part of
// the page may read it and listen to it.
//
// stage: 'loading' (the page loads; its first run is not shown yet),
// 'starting' (a run is shown, its program not started), 'entering' (the
// program reads the numbers), 'tracing' (from the first tracing step until
// the last is drawn), 'drawn' (the winding is complete; the program waits
// for a key), 'endPrompt', 'ended'. The state as the page loads:
export const kStartState = Object.freeze({
  stage: 'loading',
  restartAsked: false,
  paused: false,  // as the program last said
  stepping: false,  // a single step of the Step button under way
  values: Object.freeze([]),  // the numbers of this run, as typed
  groups: null,  // how this run joins its coil groups ('alternate', 'aiding'); null before the first
  delay: null,  // the tracing's pause before each step, in seconds
  // recorded: the timeline has positions in this run; end: the tracing
  // steps drawn; shown: the earlier position shown, null for the live screen.
  timeline: Object.freeze({ recorded: false, end: 0, shown: null }),
  replaying: false,
  // A practice question: 'asked', 'told' (a wrong answer, its right side
  // and why just told), 'readable' (told long enough ago to have been read),
  // or null.
  question: null,
});

let state = kStartState;
const listeners = [];

export const runState = () => state;

// `listener`: an object with a method for each transition it wants to hear
// of, and changed() for every one.
export function listenToRun(listener) {
  listeners.push(listener);
}

function change(name, changes, ...args) {
  const previous = state;
  state = Object.freeze({ ...state, ...changes });
  for (const listener of listeners) {
    listener[name]?.(state, previous, ...args);
    listener.changed?.(state, previous, name);
  }
}

const timeline = (changes) => Object.freeze({ ...state.timeline, ...changes });

// A run is shown, its program about to start, joining its coil groups as
// `groups` names: everything of the last one is forgotten.
export const runShown = (groups) => change('runShown', { ...kStartState, stage: 'starting', groups });
export const programStarted = () => change('programStarted', { stage: 'entering' });
// A number entry ended with Enter; `text` as typed ('0' for an empty entry).
export const numberEntered = (text) =>
  change('numberEntered', { values: Object.freeze([...state.values, text]) }, text);
// A tracing step begins, after the program's pause of `delay` seconds; the
// first one begins the tracing, recorded for the timeline or not.
export function stepBegan(step, delay, recorded) {
  const tracingBegins = state.stage === 'entering';
  change('stepBegan', {
    delay,
    stage: tracingBegins ? 'tracing' : state.stage,
    timeline: tracingBegins ? timeline({ recorded }) : state.timeline,
  }, step);
}
// A tracing step is drawn; `end`: the timeline's end now.
export const stepDrawn = (step, end) => change('stepDrawn', { timeline: timeline({ end }) }, step);
export const windingDrawn = () => change('windingDrawn', { stage: 'drawn' });
export const endPromptShown = () => change('endPromptShown', { stage: 'endPrompt' });
export const runEnded = () => change('runEnded', {
  stage: 'ended', paused: false, stepping: false, replaying: false, question: null,
});
export const restartAsked = () => change('restartAsked', { restartAsked: true });

// The program's pause, as read back after each call that may change it
// (program.js); listeners hear of it only when it changed.
export function pauseRead(paused) {
  if (paused !== state.paused) change('pauseRead', { paused });
}
// The Step button's single step: started, and drawn with the program held
// again.
export const singleStepStarted = () => change('singleStepStarted', { stepping: true });
export const singleStepEnded = () => change('singleStepEnded', { stepping: false });
// `shown`: the earlier position, or null for the live screen.
// `byReplay`: a replay's own move, not the reader's.
export const positionShown = (shown, byReplay = false) =>
  change('positionShown', { timeline: timeline({ shown }) }, byReplay);
export const replayStarted = () => change('replayStarted', { replaying: true });
export const replayStopped = () => change('replayStopped', { replaying: false });
export const questionAsked = () => change('questionAsked', { question: 'asked' });
export const answerTold = () => change('answerTold', { question: 'told' });
export const answerReadable = () => change('answerReadable', { question: 'readable' });
export const questionClosed = () => change('questionClosed', { question: null });
