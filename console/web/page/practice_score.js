// The practice's score and its record of every answer: of the questions an
// attempt asks, those answered right at the first try, in all and by
// winding and phase; each answer as it was given; and the points a result
// earns, from 0 to 100, which the course platform is told
// (course_records.js). An attempt is one run, or a set of windings run one
// after another (practice_set.js), which counts as one.
// Listeners hear practiceStarts({ total }) when a run begins to ask (total:
// the questions the attempt will ask), practiceAnswered({ right, asked,
// total, answer }) after each answer (answer: its record, below, or null),
// practiceEnds({ right, asked, total, byPhase, winding, windings, byWinding })
// when a run's tracing is over (byPhase: this winding's, { U: { right,
// asked }, ... }; winding: its number in the set, of `windings`;
// byWinding: [{ winding: { number, z, p, y1 }, byPhase }] so far), and
// then, after the attempt's last winding, attemptEnds with the same.
let score = { right: 0, asked: 0, total: 0 };
let windings = 1;  // in the attempt
let winding = { number: 1, z: 0, p: 0, y1: 0 };  // this run's
let byWinding = [];
let answers = [];
let restored = [];  // the answers of earlier windings given before the attempt resumed
const listeners = [];

export function listenToScore(listener) {
  listeners.push(listener);
}

function tell(name, result) {
  for (const listener of listeners) listener[name]?.(result);
}

const copyPhases = (byPhase) => Object.fromEntries(Object.entries(byPhase).map(([name, s]) => [name, { ...s }]));
const thisWinding = () => byWinding.find((entry) => entry.winding.number === winding.number);

export const currentScore = () => ({ ...score });
// This run's phases asked so far, in order, each { right, asked }.
export const scoreByPhase = () => copyPhases(thisWinding()?.byPhase ?? {});
// The windings asked so far, each { winding, byPhase }.
export const scoreByWinding = () =>
  byWinding.map((entry) => ({ winding: { ...entry.winding }, byPhase: copyPhases(entry.byPhase) }));
// The records of this run's answers, and of the whole attempt's, in the
// order given.
export const answersOfRun = () => answers.filter((answer) => answer.winding.number === winding.number);
export const answersOfAttempt = () => answers.slice();
// Every answer of the attempt as given, those before it resumed too:
// { winding (its number), right, answeredSlot, answeredDirection }.
export const givenAnswers = () => [...restored, ...answers.map((answer) => ({
  winding: answer.winding.number, right: answer.right, answeredSlot: answer.answeredSlot,
  answeredDirection: answer.answeredDirection,
}))];

// A new attempt: nothing asked yet.
export function clearScore() {
  score = { right: 0, asked: 0, total: 0 };
  windings = 1;
  winding = { number: 1, z: 0, p: 0, y1: 0 };
  byWinding = [];
  answers = [];
  restored = [];
}

// An answer to an earlier winding of an attempt that resumes, counted as it
// was given (`given`: { right, answeredSlot, answeredDirection }) for phase
// `phase` (its name) of `ofWinding` ({ number, z, p, y1 }).
export function restoreAnswer(ofWinding, phase, given) {
  let entry = byWinding.find((e) => e.winding.number === ofWinding.number);
  if (!entry) {
    entry = { winding: Object.freeze({ ...ofWinding }), byPhase: {} };
    byWinding.push(entry);
  }
  countIn(entry, phase, given.right);
  restored.push({ winding: ofWinding.number, ...given });
}

// A run of the attempt begins to ask: its winding ({ number, z, p, y1 }, of
// `count` in the attempt) and the questions of the whole attempt.
export function startScore(total, runWinding = winding, count = 1) {
  score.total = total;
  winding = Object.freeze({ ...runWinding });
  windings = count;
  if (!thisWinding()) byWinding.push({ winding, byPhase: {} });
  tell('practiceStarts', { total });
}

function countIn(entry, phase, right) {
  entry.byPhase[phase] ??= { right: 0, asked: 0 };
  entry.byPhase[phase].asked += 1;
  score.asked += 1;
  if (right) {
    entry.byPhase[phase].right += 1;
    score.right += 1;
  }
}

function count(phase, right, answer) {
  countIn(thisWinding(), phase, right);
  tell('practiceAnswered', { ...currentScore(), answer });
}

// An answer for phase `phase` (its name), right at the first try or not,
// counted without a record.
export const tally = (phase, right) => count(phase, right, null);

// An answer, counted and kept as its record: { phase (its name), side,
// sides, overall (the step that draws the side), answeredSlot (as typed),
// answeredDirection ('up' or 'down'), slot and direction (the right ones,
// the slot as the program writes it), rule (the rule of the tracing that
// places the side), right (at the first try), placement (the side as the
// program told it, from which its reason is written: practice_reasons.js),
// winding ({ number, z, p, y1 }: the run's, its number 1-based in the set)
// }. Frozen.
export function recordAnswer(record) {
  const answer = Object.freeze({
    ...record, placement: Object.freeze({ ...record.placement }), winding: winding,
  });
  answers.push(answer);
  count(answer.phase, answer.right, answer);
}

// A run's tracing is over; after the attempt's last winding the attempt
// ends too.
export function endScore() {
  const result = {
    ...currentScore(), byPhase: scoreByPhase(), winding: winding.number, windings, byWinding: scoreByWinding(),
  };
  tell('practiceEnds', result);
  if (winding.number >= windings) tell('attemptEnds', result);
}

// The share of the questions answered right at the first try, as points
// from 0 to 100.
export const pointsOf = ({ right, total }) => (total > 0 ? Math.round((100 * right) / total) : 0);
