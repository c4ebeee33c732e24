// Which practice a run asks, and the exercise of the next run. A run asks
// for each coil side of the three phases (practice '1') or phase U's alone
// ('U'), as the link asks (?practice=1, ?practice=U) or, from the next run
// on, as the Your turn button chose; or for none. Try again runs the same
// values again, New exercise another of the lecture's examples
// (practice_exercises.js), each asking as this run did.
import { linkPractice, useLinkQuery } from './link.js';
import { restartRun } from './run.js';
import { listenToRun } from './run_state.js';

let chosen;  // the button's choice for the next runs ('1' or null); undefined: the link's
let mode = null;  // this run's practice: '1', 'U' or null

// The practice of the next run, and of this one.
export const nextPractice = () => (chosen === undefined ? linkPractice() : chosen);
export const practiceOfRun = () => mode;
// Whether this run asks for the coil side.
export const asks = (side) => mode === '1' || (mode === 'U' && side.phase === 1);

// Your turn: all phases from the next run on, or none; returns the choice.
export function chooseYourTurn() {
  chosen = nextPractice() ? null : '1';
  return chosen;
}

// The next run types `query`'s values (a query of the link's form) and
// asks as this one did; it starts at once.
export function runAgainWith(query) {
  chosen = mode;
  useLinkQuery(query);
  restartRun();
}

listenToRun({
  runShown() {
    mode = nextPractice();
  },
});
