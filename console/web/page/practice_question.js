// The practice's question and its states. Before each coil side that the
// run asks for (practice_choice.js) is drawn, the program tells it to the
// page with the rule of its tracing that places it, and is held, as Pause
// holds it, until the question is answered: 'asked' in the run's state. A
// right answer lets the side be drawn at once; a wrong one is 'told' the
// right slot and direction, and once that has stood a moment on the page
// ('readable'), Go on lets the side be drawn. A slot the winding does not
// have is refused and not counted. The score (practice_score.js) counts
// the answers right at the first try and keeps each answer's record; it
// ends when the run's tracing is over (a set's, practice_set.js, after its
// last winding's).
import { phaseName, kPhaseNames } from './phases.js';
import { asks, practiceOfRun } from './practice_choice.js';
import { endScore, recordAnswer, startScore } from './practice_score.js';
import { answerGivenBefore, questionsOfAttempt, windingOfRun, windingsOfRun } from './practice_set.js';
import { answered } from './program.js';
import { mayGoOn, windingComplete } from './run_rules.js';
import {
  answerReadable, answerTold, listenToRun, questionAsked, questionClosed, runState,
} from './run_state.js';

// How long what is told after a wrong answer stands before Go on or Enter
// may draw the side: a moment to read it.
const kReadingMilliseconds = 1000;

let started = false;  // the first question of this run was asked
let side = null;  // the coil side asked for, as the program told it
let readingTimer = null;

// The side of the last question asked: { phase, overall, side, sides, upwards,
// slot, rule, from, slots, backwards, wrap, lastSlot }.
export const questionSide = () => side;

// The program tells each coil side ahead (practice_questions.cpp); returns
// whether it is asked for, and so held.
export function coilSideAhead(ahead) {
  if (!asks(ahead) || ahead.side < 1) return false;
  if (!started) {
    started = true;
    const questions = ahead.sides * (practiceOfRun() === 'U' ? 1 : kPhaseNames.length);
    startScore(questionsOfAttempt(questions), windingOfRun(), windingsOfRun());
  }
  side = ahead;
  // An attempt that resumes: the answer given before is counted again and
  // the side drawn at once.
  const given = answerGivenBefore();
  if (given) {
    record(given.right ? side.slot : given.slot, given.right ? rightDirection() : given.direction);
    return false;
  }
  questionAsked();
  return true;
}

const rightDirection = () => (side.upwards ? 'up' : 'down');

// The answer to the side asked, kept as its record; returns whether it is
// right.
function record(slot, direction) {
  const right = Number(slot) === Number(side.slot) && direction === rightDirection();
  recordAnswer({
    phase: phaseName(side.phase), side: side.side, sides: side.sides, overall: side.overall,
    answeredSlot: String(slot), answeredDirection: direction, slot: side.slot, direction: rightDirection(),
    rule: side.rule, right, placement: side,
  });
  return right;
}

// The slot typed, as a number: digits with a decimal point or comma; NaN
// for anything else.
function typedNumber(typed) {
  const text = typed.trim().replace(',', '.');
  return /^-?[0-9]+(\.[0-9]+)?$/.test(text) ? Number(text) : NaN;
}

// The slots are numbered 1 to Z, as the program counts them.
const isSlot = (slot, lastSlot) => Number.isInteger(slot) && slot >= 1 && slot <= Number(lastSlot);

// The student's answer: the slot as typed and the direction ('up', 'down'
// or null). Returns 'incomplete' (no number, or no direction), 'refused'
// (a number that is no slot of the winding: not counted), 'right' or
// 'wrong'; null where no question waits for an answer.
export function check(typedSlot, direction) {
  if (runState().question !== 'asked') return null;
  const slot = typedNumber(typedSlot);
  if (Number.isNaN(slot)) return 'incomplete';
  if (!isSlot(slot, side.lastSlot)) return 'refused';
  if (!direction) return 'incomplete';
  const right = record(slot, direction);
  if (right) {
    letGo();
  } else {
    answerTold();
    // Counted from the frame that shows what is told.
    requestAnimationFrame(() => {
      readingTimer = setTimeout(() => {
        readingTimer = null;
        if (runState().question === 'told') answerReadable();
      }, kReadingMilliseconds);
    });
  }
  return right ? 'right' : 'wrong';
}

// Go on, after a wrong answer was told and has stood long enough; returns
// whether the side is drawn now.
export function goOn() {
  if (!mayGoOn(runState())) return false;
  letGo();
  return true;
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
    clearTimeout(readingTimer);
    readingTimer = null;
  },
  stepDrawn(state, previous, step) {
    if (started && windingComplete(step)) endScore();
  },
});
