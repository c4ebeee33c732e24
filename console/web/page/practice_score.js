// The practice's score and its record of every answer: of the questions a
// run asks, those answered right at the first try, in all and by phase;
// each answer as it was given; and the points a result earns, from 0 to
// 100, which the course platform is told (course_records.js).
// Listeners hear practiceStarts({ total }) when a run begins to ask (total:
// the questions it will ask), practiceAnswered({ right, asked, total,
// answer }) after each answer (answer: its record, below, or null), and
// practiceEnds({ right, asked, total, byPhase }) when its tracing is over
// (byPhase: { U: { right, asked }, ... }).
let score = { right: 0, asked: 0, total: 0 };
let byPhase = {};
let answers = [];
const listeners = [];

export function listenToScore(listener) {
  listeners.push(listener);
}

function tell(name, result) {
  for (const listener of listeners) listener[name]?.(result);
}

export const currentScore = () => ({ ...score });
// The phases asked so far, in order, each { right, asked }.
export const scoreByPhase = () => Object.fromEntries(Object.entries(byPhase).map(([name, s]) => [name, { ...s }]));
// The records of this run's answers, in the order given.
export const answersOfRun = () => answers.slice();

// A new run: nothing asked yet.
export function clearScore() {
  score = { right: 0, asked: 0, total: 0 };
  byPhase = {};
  answers = [];
}

export function startScore(total) {
  score.total = total;
  tell('practiceStarts', { total });
}

function count(phase, right, answer) {
  byPhase[phase] ??= { right: 0, asked: 0 };
  byPhase[phase].asked += 1;
  score.asked += 1;
  if (right) {
    byPhase[phase].right += 1;
    score.right += 1;
  }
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
// program told it, from which its reason is written: practice_reasons.js)
// }. Frozen.
export function recordAnswer(record) {
  const answer = Object.freeze({ ...record, placement: Object.freeze({ ...record.placement }) });
  answers.push(answer);
  count(answer.phase, answer.right, answer);
}

export function endScore() {
  tell('practiceEnds', { ...currentScore(), byPhase: scoreByPhase() });
}

// The share of the questions answered right at the first try, as points
// from 0 to 100.
export const pointsOf = ({ right, total }) => (total > 0 ? Math.round((100 * right) / total) : 0);
