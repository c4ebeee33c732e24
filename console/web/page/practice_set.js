// A set of windings (the link's or the platform's set=...) run one after
// another as one practice: each winding a whole run, its result standing
// between it and the next until the student goes on with Enter or Next
// winding. The score counts over the whole set from its first question,
// so the number of questions of the windings not yet run is known ahead:
// every coil side of a phase in every third slot (Z/3 a phase, as the
// lecture's windings, Z = 6 p' q, are traced), put right by each run's own
// count as it begins to ask. Without a set, or without a practice, a run is
// an attempt of its own, as ever.
import { takeKeysBetweenWindings } from './keys.js';
import { linkSet, useSetWinding } from './link.js';
import { practiceOfRun } from './practice_choice.js';
import { clearScore, listenToScore } from './practice_score.js';
import { restartRun } from './run.js';
import { listenToRun, runState } from './run_state.js';
import { kPhaseNames } from './phases.js';

let at = 0;  // the set's winding this run draws, from 0
let continuing = false;  // the next run is the set's next winding
let asked = [];  // the questions each winding of the set asked, as its run counted them
let waiting = false;  // a winding's result stands; the next waits
const listeners = [];

export function listenToSet(listener) {
  listeners.push(listener);
}

// The set this run belongs to, or null: a set counts only with a practice.
export const setOfRun = () => (practiceOfRun() ? linkSet() : null);

// The winding of this run: { number (1-based in the set; 1 without one),
// z, p, y1 }.
export function windingOfRun() {
  const set = setOfRun();
  const values = set ? set[at] : runState().values;
  const [z, p, y1] = [0, 1, 2].map((i) => Number(values[i] ?? 0));
  return { number: set ? at + 1 : 1, z, p, y1 };
}

export const windingsOfRun = () => setOfRun()?.length ?? 1;

// The questions a winding with `z` slots asks for `practice`.
export function questionsOf(z, practice) {
  const sides = Math.round(Number(z) / 3);
  return practice === 'U' ? sides : sides * kPhaseNames.length;
}

// The questions of the whole attempt, once this run has counted its own.
export function questionsOfAttempt(runQuestions) {
  const set = setOfRun();
  if (!set) return runQuestions;
  asked[at] = runQuestions;
  return set.reduce((sum, values, i) => sum + (asked[i] ?? questionsOf(values[0], practiceOfRun())), 0);
}

// Whether a winding's result stands and the next one waits.
export const waitsForNextWinding = () => waiting;

// Enter, or Next winding: the set's next winding runs.
export function nextWinding() {
  if (!waiting) return false;
  waiting = false;
  at += 1;
  continuing = true;
  useSetWinding(at);
  restartRun();
  return true;
}

// Between two windings Enter goes on; the program reads no other key, so
// that the result stands.
takeKeysBetweenWindings(() => waiting, (key) => {
  if (key === 'Enter') nextWinding();
});

listenToRun({
  // A run that does not continue a set begins a new attempt: a set from its
  // first winding.
  runShown() {
    waiting = false;
    if (continuing) {
      continuing = false;
      return;
    }
    if (at !== 0 && linkSet()) useSetWinding(0);
    at = 0;
    asked = [];
    clearScore();
  },
});

listenToScore({
  practiceEnds(result) {
    if (result.winding >= result.windings) return;
    waiting = true;
    for (const listener of listeners) listener.windingDone?.(result);
  },
});
