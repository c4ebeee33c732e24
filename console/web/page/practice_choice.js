// Which practice a run asks, and the exercise of the next run. A run asks
// for each coil side of the three phases (practice '1') or phase U's alone
// ('U'), as the link asks (?practice=1, ?practice=U) or, from the next run
// on, as the Your turn button chose; or for none. Try again runs the same
// values again, New exercise another of the lecture's examples
// (practice_exercises.js), each asking as this run did; the page's address
// says which, so that a reload, Copy link and the browser's Back give the
// exercise the student sees.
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

// The page's address with the exercise of `query` (a query of the link's
// form) and the page's other parameters (its language) as they are.
function addressOf(query) {
  const address = new URL(location.href);
  for (const [name, value] of new URLSearchParams(query)) address.searchParams.set(name, value);
  return address.href;
}

// The history entry of an exercise keeps its query, so that Back and
// Forward run it again.
const kHistoryKey = 'schemesExercise';

function runExercise(query) {
  chosen = mode;
  useLinkQuery(query);
  restartRun();
}

// The next run types `query`'s values (a query of the link's form) and
// asks as this one did; it starts at once, in the same entry of the
// browser's history, whose address becomes the exercise's.
export function runAgainWith(query) {
  history.replaceState({ [kHistoryKey]: query }, '', addressOf(query));
  runExercise(query);
}

// The same for another exercise, in a new entry of the browser's history:
// Back runs the one before again. `leaving`: the query of the exercise
// left, which its entry keeps.
export function runNewExercise(query, leaving) {
  history.replaceState({ [kHistoryKey]: leaving }, '', addressOf(leaving));
  history.pushState({ [kHistoryKey]: query }, '', addressOf(query));
  runExercise(query);
}

// Back or Forward to an exercise's entry: that exercise runs again, asking
// as its address says.
window.addEventListener('popstate', (event) => {
  const query = event.state?.[kHistoryKey];
  if (typeof query !== 'string') return;
  chosen = undefined;
  useLinkQuery(query);
  restartRun();
});

listenToRun({
  runShown() {
    mode = nextPractice();
  },
});
