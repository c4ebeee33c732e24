// A set of windings (the link's or the platform's set=...) run one after
// another as one practice: each winding a whole run, its result standing
// between it and the next until the student goes on with Enter or Next
// winding. The score counts over the whole set from its first question,
// so the number of questions of the windings not yet run is known ahead:
// every coil side of a phase in every third slot (Z/3 a phase, as the
// lecture's windings, Z = 6 p' q, are traced), put right by each run's own
// count as it begins to ask. Without a set, or without a practice, a run is
// an attempt of its own, as ever.
import { questionsOf } from './course_progress.js';
import { takeKeysBetweenWindings } from './keys.js';
import { linkPractice, linkSet, linkValues, useSetWinding } from './link.js';
import { practiceOfRun } from './practice_choice.js';
import { kPhaseNames } from './phases.js';
import { clearScore, listenToScore, restoreAnswer } from './practice_score.js';
import { skipDelays } from './program.js';
import { restartRun } from './run.js';
import { listenToRun, runState } from './run_state.js';

let at = 0;  // the set's winding this run draws, from 0
let continuing = false;  // the next run is the set's next winding
let asked = [];  // the questions each winding of the set asked, as its run counted them
let waiting = false;  // a winding's result stands; the next waits
// An attempt that resumes (course_progress.js): the progress, until the
// first run takes it; then the answers of this run's winding given before,
// which its run draws again at once, each side as it was answered.
let resuming = null;
let toRedraw = [];
let redrawing = false;  // the tracing's pauses are skipped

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


// The questions of the whole attempt, once this run has counted its own.
export function questionsOfAttempt(runQuestions) {
  const set = setOfRun();
  if (!set) return runQuestions;
  asked[at] = runQuestions;
  return set.reduce((sum, values, i) => sum + (asked[i] ?? questionsOf(values[0], practiceOfRun())), 0);
}

// The windings of the link's exercise: its set, or its one winding, [] for
// none.
export function linkWindings() {
  const values = linkValues();
  return linkSet() ?? (values.length === 3 ? [values] : []);
}

// The first run goes on from `progress` ({ windings, practice, answers },
// course_progress.js): at the first winding with a question unanswered.
// Returns whether there is one.
export function resumeAttempt(progress) {
  const { windings, practice, answers } = progress;
  const last = answers.length - 1;
  const whole = last >= 0 && answers[last].length === questionsOf(windings[last][0], practice);
  if (last < 0 || (whole && last === windings.length - 1)) return false;
  resuming = { ...progress, at: whole ? last + 1 : last };
  return true;
}

// The phase of a winding's question at `index` (from 0), as the runs ask:
// each phase's sides in turn.
function phaseOfQuestion(index, z, practice) {
  const perPhase = questionsOf(z, 'U');
  return practice === 'U' ? kPhaseNames[0] : kPhaseNames[Math.floor(index / perPhase)];
}

// The run's earlier windings are counted as they were answered, and its own
// answers given before wait to be drawn again.
function resume() {
  const { windings, practice, answers, at: resumedAt } = resuming;
  resuming = null;
  at = resumedAt;
  if (linkSet()) useSetWinding(at);
  windings.slice(0, at).forEach((values, i) => {
    const [z, p, y1] = values.map(Number);
    asked[i] = answers[i].length;
    answers[i].forEach((given, index) => restoreAnswer({ number: i + 1, z, p, y1 }, phaseOfQuestion(index, z, practice), {
      right: given.right, answeredSlot: given.slot ?? null, answeredDirection: given.direction ?? null,
    }));
  });
  toRedraw = (answers[at] ?? []).slice();
}

// The next answer of this run given before it resumed, or null: its side
// is drawn at once, as answered then. The first question after them is
// asked at the run's pace again.
export function answerGivenBefore() {
  const given = toRedraw.shift() ?? null;
  if (given === null && redrawing) skipDelays(false);
  redrawing = given !== null;
  return given;
}

// Whether the run draws again the sides answered before it resumed.
export const redrawsAnswers = () => redrawing;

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
    toRedraw = [];
    redrawing = false;
    clearScore();
    if (resuming && linkPractice()) resume();
  },
  // A run that resumes draws its sides answered before without pauses.
  stepBegan(state, previous) {
    if (toRedraw.length && previous.stage === 'entering') {
      redrawing = true;
      skipDelays(true);
    }
  },
});

listenToScore({
  practiceEnds({ winding, windings }) {
    waiting = winding < windings;
  },
});
