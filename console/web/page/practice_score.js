// The practice's score: of the questions a run asks, those answered right
// at the first try, in all and by phase; and the points a result earns,
// from 0 to 100, which the course platform is told (course_records.js).
// Listeners hear practiceStarts({ total }) when a run begins to ask (total:
// the questions it will ask), practiceAnswered({ right, asked, total })
// after each answer, and practiceEnds({ right, asked, total, byPhase })
// when its tracing is over (byPhase: { U: { right, asked }, ... }).
let score = { right: 0, asked: 0, total: 0 };
let byPhase = {};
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

// A new run: nothing asked yet.
export function clearScore() {
  score = { right: 0, asked: 0, total: 0 };
  byPhase = {};
}

export function startScore(total) {
  score.total = total;
  tell('practiceStarts', { total });
}

// An answer for phase `phase` (its name), right at the first try or not.
export function tally(phase, right) {
  byPhase[phase] ??= { right: 0, asked: 0 };
  byPhase[phase].asked += 1;
  score.asked += 1;
  if (right) {
    byPhase[phase].right += 1;
    score.right += 1;
  }
  tell('practiceAnswered', currentScore());
}

export function endScore() {
  tell('practiceEnds', { ...currentScore(), byPhase: scoreByPhase() });
}

// The share of the questions answered right at the first try, as points
// from 0 to 100.
export const pointsOf = ({ right, total }) => (total > 0 ? Math.round((100 * right) / total) : 0);
