// The page's run state and its rules, without a browser: the transitions
// as a run goes through them, what listeners hear, and whose each key is
// at each moment of a run.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const pageDirectory = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../console/web/page');
const runState = await import(pathToFileURL(path.join(pageDirectory, 'run_state.js')).href);
const rules = await import(pathToFileURL(path.join(pageDirectory, 'run_rules.js')).href);

const step = (phase, number, steps = 22) => ({ phase, step: number, steps, overall: (phase - 1) * steps + number });

test('a run through its transitions: the state after each, and what the listeners hear', () => {
  const heard = [];
  runState.listenToRun({
    changed: (state, previous, name) => heard.push(name),
    stepDrawn: (state, previous, drawn) => heard.push(`stepDrawn ${drawn.overall}`),
  });
  const {
    runShown, programStarted, numberEntered, stepBegan, stepDrawn, pauseRead, singleStepStarted,
    singleStepEnded, positionShown, replayStarted, replayStopped, questionAsked, answerTold,
    answerReadable, questionClosed, windingDrawn, endPromptShown, restartAsked, runEnded,
  } = runState;
  // Each row: the transition, then what it leaves changed against the state
  // before it (nested: the timeline's fields).
  const rows = [
    [() => runShown('aiding'), { stage: 'starting', groups: 'aiding' }],
    [() => programStarted(), { stage: 'entering' }],
    [() => numberEntered('24'), { values: ['24'] }],
    [() => numberEntered('2'), { values: ['24', '2'] }],
    [() => numberEntered('5'), { values: ['24', '2', '5'] }],
    [() => stepBegan(step(1, 1), 1, true), { stage: 'tracing', delay: 1, timeline: { recorded: true } }],
    [() => stepDrawn(step(1, 1), 1), { timeline: { end: 1 } }],
    [() => stepBegan(step(1, 2), 0.5, false), { delay: 0.5 }],
    [() => pauseRead(true), { paused: true }],
    [() => pauseRead(true), {}],
    [() => singleStepStarted(), { stepping: true }],
    [() => pauseRead(false), { paused: false }],
    [() => stepDrawn(step(1, 2), 2), { timeline: { end: 2 } }],
    [() => pauseRead(true), { paused: true }],
    [() => singleStepEnded(), { stepping: false }],
    [() => positionShown(0), { timeline: { shown: 0 } }],
    [() => replayStarted(), { replaying: true }],
    [() => positionShown(1, true), { timeline: { shown: 1 } }],
    [() => positionShown(null, true), { timeline: { shown: null } }],
    [() => pauseRead(false), { paused: false }],
    [() => replayStopped(), { replaying: false }],
    [() => questionAsked(), { question: 'asked' }],
    [() => answerTold(), { question: 'told' }],
    [() => answerReadable(), { question: 'readable' }],
    [() => questionClosed(), { question: null }],
    [() => stepDrawn(step(3, 22), 66), { timeline: { end: 66 } }],
    [() => windingDrawn(), { stage: 'drawn' }],
    [() => endPromptShown(), { stage: 'endPrompt' }],
    [() => questionAsked(), { question: 'asked' }],
    [() => pauseRead(true), { paused: true }],
    [() => restartAsked(), { restartAsked: true }],
    [() => runEnded(), { stage: 'ended', paused: false, question: null }],
    [() => runShown('alternate'), {
      stage: 'starting', groups: 'alternate', restartAsked: false, values: [], delay: null,
      timeline: { recorded: false, end: 0 },
    }],
  ];
  for (const [act, changes] of rows) {
    const before = runState.runState();
    act();
    const after = runState.runState();
    const expected = {
      ...before, ...changes, timeline: { ...before.timeline, ...changes.timeline },
    };
    assert.deepEqual(after, expected, act.toString());
    assert.ok(Object.isFrozen(after) && Object.isFrozen(after.timeline) && Object.isFrozen(after.values));
  }
  // Every transition is heard once, but a pause read that changed nothing;
  // stepDrawn's listener gets the step.
  assert.deepEqual(heard.filter((name) => name.startsWith('stepDrawn ')), ['stepDrawn 1', 'stepDrawn 2', 'stepDrawn 66']);
  assert.equal(heard.filter((name) => name === 'pauseRead').length, 5);
  assert.equal(heard.filter((name) => !name.startsWith('stepDrawn ')).length, rows.length - 1);
  assert.throws(() => { runState.runState().paused = true; }, TypeError);
});

// Moments of a run, as states.
const at = (changes) => ({
  ...runState.kStartState, ...changes, timeline: { ...runState.kStartState.timeline, ...changes.timeline },
});
const kLoading = at({});
const kStarting = at({ stage: 'starting' });
const kEntering = at({ stage: 'entering' });
const kTracing = at({ stage: 'tracing', timeline: { recorded: true, end: 5 } });
const kPaused = at({ stage: 'tracing', paused: true, timeline: { recorded: true, end: 5 } });
const kStepping = at({ stage: 'tracing', stepping: true, timeline: { recorded: true, end: 5 } });
const kReviewing = at({ stage: 'tracing', paused: true, timeline: { recorded: true, end: 5, shown: 2 } });
const kReplaying = at({
  stage: 'tracing', paused: true, replaying: true, timeline: { recorded: true, end: 5, shown: 3 },
});
const kAsked = at({ stage: 'tracing', question: 'asked', timeline: { recorded: true, end: 5 } });
const kTold = at({ stage: 'tracing', question: 'told', timeline: { recorded: true, end: 5 } });
const kReadable = at({ stage: 'tracing', question: 'readable', timeline: { recorded: true, end: 5 } });
const kAskedPaused = at({ stage: 'tracing', question: 'asked', paused: true, timeline: { recorded: true, end: 5 } });
const kDrawn = at({ stage: 'drawn', timeline: { recorded: true, end: 66 } });
const kEnded = at({ stage: 'ended', timeline: { recorded: true, end: 66 } });
const kEndedUnrecorded = at({ stage: 'ended' });
const kRestarting = at({ stage: 'tracing', restartAsked: true, timeline: { recorded: true, end: 5 } });

test('whose a key is, at each moment of a run', () => {
  const rows = [
    // state, key, shortcut held, owner
    [kLoading, '4', false, 'kept'],
    [kLoading, 'Enter', false, 'kept'],
    [kLoading, 'ArrowLeft', false, 'kept'],
    [kLoading, 'Pause', false, 'browser'],
    [kLoading, 'Tab', false, 'browser'],
    [kLoading, 'r', true, 'browser'],
    [kStarting, '2', false, 'kept'],
    [kRestarting, '3', false, 'kept'],
    [kRestarting, ' ', false, 'kept'],
    [kEntering, '4', false, 'program'],
    [kEntering, ' ', false, 'program'],
    [kEntering, 'ArrowRight', false, 'program'],
    [kEntering, 'Tab', false, 'browser'],
    [kEntering, 'c', true, 'browser'],
    [kEntering, 'F5', false, 'program'],
    [kEntering, 'Pause', false, 'page'],
    [kTracing, ' ', false, 'page'],
    [kTracing, '+', false, 'program'],
    [kTracing, 'ArrowRight', false, 'program'],
    [kPaused, 'ArrowRight', false, 'page'],
    [kPaused, 'Home', false, 'page'],
    [kPaused, 'x', false, 'program'],
    [kStepping, 'PageDown', false, 'page'],
    [kReviewing, 'ArrowLeft', false, 'page'],
    [kReviewing, 'x', false, 'replay'],
    [kReviewing, ' ', false, 'page'],
    [kReplaying, 'x', false, 'replay'],
    [kReplaying, 'End', false, 'page'],
    [kAsked, '7', false, 'question'],
    [kAsked, 'Enter', false, 'question'],
    [kAsked, 'ArrowUp', false, 'question'],
    [kAsked, ' ', false, 'page'],
    [kTold, 'Enter', false, 'question'],
    [kTold, '+', false, 'question'],
    [kReadable, 'Enter', false, 'question'],
    [kAskedPaused, 'ArrowLeft', false, 'page'],
    [kAskedPaused, '7', false, 'question'],
    [kDrawn, ' ', false, 'program'],
    [kDrawn, 'x', false, 'program'],
    [kEnded, 'x', false, 'browser'],
    [kEnded, 'ArrowLeft', false, 'page'],
    [kEnded, 'ArrowLeft', true, 'page'],
    [kEndedUnrecorded, 'ArrowLeft', false, 'browser'],
  ];
  const wrong = rows.filter(([state, key, shortcut, owner]) => rules.keyOwner(state, key, shortcut) !== owner)
    .map(([state, key, shortcut, owner]) => `${JSON.stringify(key)}${shortcut ? ' with Ctrl' : ''} in ` +
         `${JSON.stringify(state)}: ${rules.keyOwner(state, key, shortcut)}, not ${owner}`);
  assert.deepEqual(wrong, []);
});

// After a wrong answer the side is drawn on Enter or Go on only once what
// was told has stood long enough to be read.
test('when a told answer may go on', () => {
  assert.deepEqual([kAsked, kTold, kReadable, kTracing].map(rules.mayGoOn), [false, false, true, false]);
});

test('when the speed keys act, and Step and Step back', () => {
  const rows = [
    // state, speed keys act, Step can, Step back can
    [kLoading, false, false, false],
    [kEntering, false, false, false],
    [kTracing, true, false, true],
    [kPaused, false, true, true],
    [kStepping, true, false, true],
    [kReviewing, false, true, true],
    [kReplaying, false, true, true],
    [kAsked, false, false, true],
    [kDrawn, false, false, true],
    [kEnded, false, false, true],
    [at({ stage: 'tracing', paused: true, timeline: { recorded: true, end: 5, shown: 0 } }), false, true, false],
  ];
  for (const [state, speed, stepping, back] of rows) {
    assert.deepEqual([rules.speedKeysAct(state), rules.canStep(state), rules.canStepBack(state)],
                     [speed, stepping, back], JSON.stringify(state));
  }
});

test('the winding is complete with the last step of the last phase', () => {
  assert.equal(rules.windingComplete(step(3, 22)), true);
  assert.equal(rules.windingComplete(step(3, 21)), false);
  assert.equal(rules.windingComplete(step(2, 22)), false);
  assert.equal(rules.windingComplete({ phase: 3, step: 1, steps: 1 }), true);
});
