// The practice's question and its states. Before each coil side that the
// run asks for (practice_choice.js) is drawn, the program tells it to the
// page with the rule of its tracing that places it, and is held, as Pause
// holds it, until the question is answered: 'asked' in the run's state. A
// right answer lets the side be drawn at once; a wrong one is 'told' the
// right slot and direction, and the side is drawn with Go on. The score
// (practice_score.js) counts the answers right at the first try; it ends
// when the run's tracing is over.
import { phaseName, kPhaseNames } from './phases.js';
import { asks, practiceOfRun } from './practice_choice.js';
import { clearScore, endScore, startScore, tally } from './practice_score.js';
import { answered } from './program.js';
import { windingComplete } from './run_rules.js';
import { answerTold, listenToRun, questionAsked, questionClosed, runState } from './run_state.js';

let started = false;  // the first question of this run was asked
let side = null;  // the coil side asked for, as the program told it

// The side of the last question asked: { phase, overall, side, sides, upwards,
// slot, rule, from, slots, backwards, wrap, lastSlot }.
export const questionSide = () => side;

// The program tells each coil side ahead (practice_questions.cpp); returns
// whether it is asked for, and so held.
export function coilSideAhead(ahead) {
  if (!asks(ahead) || ahead.side < 1) return false;
  if (!started) {
    started = true;
    startScore(ahead.sides * (practiceOfRun() === 'U' ? 1 : kPhaseNames.length));
  }
  side = ahead;
  questionAsked();
  return true;
}

// The student's answer: the slot as typed and the direction ('up', 'down'
// or null). Returns 'incomplete' (no number, or no direction), 'right' or
// 'wrong'; null where no question waits for an answer.
export function check(typedSlot, direction) {
  if (runState().question !== 'asked') return null;
  const typed = typedSlot.trim().replace(',', '.');
  if (!/^-?[0-9]+(\.[0-9]+)?$/.test(typed) || !direction) return 'incomplete';
  const right = Number(typed) === Number(side.slot) && (direction === 'up') === side.upwards;
  tally(phaseName(side.phase), right);
  if (right) letGo();
  else answerTold();
  return right ? 'right' : 'wrong';
}

// Go on, after a wrong answer was told.
export function goOn() {
  if (runState().question === 'told') letGo();
}

// The side is drawn: the program goes on.
function letGo() {
  questionClosed();
  answered();
}

listenToRun({
  runShown() {
    started = false;
    side = null;
    clearScore();
  },
  stepDrawn(state, previous, step) {
    if (started && windingComplete(step)) endScore();
  },
});
