// "Your turn": the practice panel beside the screen (under it on a phone),
// where the student places each coil side. It is shown while a run asks
// (practice_choice.js) or the next will. A question (practice_question.js)
// stands once, in the panel: which slot, and upwards (⊗) or downwards (⊙).
// A right answer is confirmed; a slot the winding does not have is refused
// with the range of its slots; a wrong answer is told the right slot and
// direction with the rule's sentence (practice_reasons.js, #practice-why),
// and the side is drawn with Enter or Go on once that has stood a moment.
// While a question is open every key that would reach the program is the
// question's: the digits, Backspace, ↑ and ↓ and Enter fill in and check
// the answer, and the others are dropped; a tap on the screen fills in the
// slot it hit. The score counts the answers right at the first try; at the
// end a summary per phase, the review of the mistakes (practice_review.js),
// Try again (the same values) and New exercise (another of the lecture's
// examples). The winding table marks the sides answered wrongly. In a set
// of windings (practice_set.js) each winding's result stands with Next
// winding, and the summary at the set's end is per winding and phase.
import { writeSentences } from './caption.js';
import { currentLink } from './copy_link.js';
import { takeQuestionKeys } from './keys.js';
import { phaseName } from './phases.js';
import {
  chooseYourTurn, nextPractice, practiceOfRun, runAgainWith, runNewExercise,
} from './practice_choice.js';
import { newExercise } from './practice_exercises.js';
import { check, goOn, questionSide } from './practice_question.js';
import { whyOf } from './practice_reasons.js';
import { writePracticeRooms } from './practice_room.js';
import { currentScore, listenToScore } from './practice_score.js';
import { nextWinding, windingOfRun, windingsOfRun } from './practice_set.js';
import { slotAt } from './program.js';
import { listenToRun, runState } from './run_state.js';
import { canvas, focusScreen } from './screen.js';
import { markAnsweredWrongly } from './table.js';
import { language, listenToLanguage, put, say } from './words.js';

const button = document.getElementById('practice');
const panel = document.getElementById('practice-panel');
const stateLine = document.getElementById('practice-state');
const nextRunLine = document.getElementById('practice-next');
const form = document.getElementById('practice-form');
const slotBox = document.getElementById('practice-slot');
const directions = [...form.elements['practice-direction']];
const checkButton = document.getElementById('practice-check');
const feedback = document.getElementById('practice-feedback');
const goOnButton = document.getElementById('practice-go-on');
const scoreOutput = document.getElementById('practice-score');
const resultLine = document.getElementById('practice-result');
const phaseList = document.getElementById('practice-phases');
const nextWindingButton = document.getElementById('practice-next-winding');
const againButtons = panel.querySelector('.practice-again');

let feedbackBuild = null;  // what is told, in the current language
let feedbackWhyAt = -1;
let wrongAt = null;  // the step of the side answered wrongly, until it is drawn
let focusToGoOn = false;  // the student worked in the panel when the answer was told

// The panel's rooms are written for the page's language before the panel
// is first shown in it, not while it is hidden.
let roomsLanguage = null;

function showPanel() {
  const hidden = !practiceOfRun() && !nextPractice();
  if (!hidden && roomsLanguage !== language()) {
    writePracticeRooms();
    roomsLanguage = language();
  }
  panel.hidden = hidden;
  button.setAttribute('aria-pressed', String(Boolean(nextPractice())));
}

// `build` gives what is told, a sentence or a list of them, each a line of
// its own (a null one left out); the one at `whyAt` is the rule's sentence,
// the element #practice-why.
function showFeedback(build, whyAt = -1) {
  feedbackBuild = build;
  feedbackWhyAt = whyAt;
  const lines = build ? [build()].flat() : [];
  writeSentences(feedback, lines.filter(Boolean));
  if (lines[whyAt]) feedback.children[lines.slice(0, whyAt).filter(Boolean).length].id = 'practice-why';
}

function showScore() {
  const score = currentScore();
  scoreOutput.dataset.right = String(score.right);
  scoreOutput.dataset.asked = String(score.asked);
  scoreOutput.dataset.total = String(score.total);
  put(scoreOutput, 'practiceScore', { right: score.right, asked: score.asked });
}

// 'waiting', 'asking', 'told' or 'done'.
function setState(state) {
  panel.dataset.state = state;
  const asking = state === 'asking';
  slotBox.disabled = !asking;
  for (const radio of directions) radio.disabled = !asking;
  checkButton.disabled = !asking;
  goOnButton.disabled = true;
}

function questionParams(side) {
  return { phase: phaseName(side.phase), side: side.side, sides: side.sides };
}

// The keyboard stays where the student works: with the program's screen
// (or the panel), the question takes it; on a touch screen the on-screen
// keys type into the box, and no keyboard pops up over the screen.
function withTheStudent() {
  const active = document.activeElement;
  return active === canvas || active === document.body || panel.contains(active);
}

function chosenDirection() {
  return directions.find((radio) => radio.checked)?.value ?? null;
}

function choose(direction) {
  for (const radio of directions) radio.checked = radio.value === direction;
}

function checkAnswer() {
  const side = questionSide();
  const typed = slotBox.value.trim();
  const result = check(slotBox.value, chosenDirection());
  const params = { slot: side?.slot };
  if (result === 'incomplete') {
    showFeedback(() => say('practiceIncomplete'));
  } else if (result === 'refused') {
    showFeedback(() => say('practiceNoSuchSlot', { slot: typed, z: side.lastSlot }));
  } else if (result === 'right') {
    showFeedback(() => say(side.upwards ? 'practiceRightUp' : 'practiceRightDown', params));
  } else if (result === 'wrong') {
    showFeedback(() => [
      say(side.upwards ? 'practiceWrongUp' : 'practiceWrongDown', params),
      whyOf(side),
      say('practiceGoOnHint'),
    ], 1);
  }
}

// Keys from the program's screen and the on-screen keys (keys.js) while a
// question is open. After a wrong answer only Enter counts, and only once
// what is told has stood long enough to be read.
takeQuestionKeys((key) => {
  if (runState().question !== 'asked') {
    if (key === 'Enter') goOn();
  } else if (/^[0-9]$/.test(key)) {
    slotBox.value += key;
  } else if (key === 'Backspace') {
    slotBox.value = slotBox.value.slice(0, -1);
  } else if (key === 'ArrowUp' || key === 'ArrowDown') {
    choose(key === 'ArrowUp' ? 'up' : 'down');
  } else if (key === 'Enter') {
    checkAnswer();
  }
});

form.addEventListener('submit', (event) => {
  event.preventDefault();
  checkAnswer();
});
// ↑ and ↓ choose the direction from anywhere in the form.
form.addEventListener('keydown', (event) => {
  if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
  if (event.altKey || event.ctrlKey || event.metaKey) return;
  event.preventDefault();
  choose(event.key === 'ArrowUp' ? 'up' : 'down');
});
goOnButton.addEventListener('click', goOn);

// A tap or click on the screen during a question fills the slot box with
// the slot whose column it hit, as the program places the slots.
canvas.addEventListener('click', (event) => {
  if (runState().question !== 'asked') return;
  const box = canvas.getBoundingClientRect();
  const slot = slotAt((event.clientX - box.left) * canvas.width / box.width);
  if (slot > 0) slotBox.value = String(slot);
});

// Before the first question the place of what is told says what comes.
function ready() {
  const practice = practiceOfRun() || nextPractice();
  showFeedback(() => say(practice === 'U' ? 'practiceReadyU' : 'practiceReady'));
}

// The next run asks as this one did (its link says how): the same values,
// or another exercise's.
document.getElementById('practice-try-again').addEventListener('click', () => {
  runAgainWith(new URL(currentLink()).search);
});

document.getElementById('practice-new-exercise').addEventListener('click', () => {
  const leaving = new URL(currentLink());
  const link = new URL(leaving);
  const [z, p, y1] = newExercise(runState().values);
  link.searchParams.delete('set');
  link.searchParams.set('z', z);
  link.searchParams.set('p', p);
  link.searchParams.set('y1', y1);
  runNewExercise(link.search, leaving.search);
});

nextWindingButton.addEventListener('click', () => {
  nextWinding();
  focusScreen();
});

button.addEventListener('click', () => {
  const chosen = chooseYourTurn();
  showPanel();
  put(nextRunLine, chosen ? 'practiceNextRun' : 'practiceOffNextRun');
  focusScreen();
});

// The question closed: where the student worked in the panel, the keyboard
// goes back to the screen. What was told of a wrong answer has been read;
// on a phone it stood in the place of the on-screen keys, which come back.
function questionOver() {
  const focusHere = panel.contains(document.activeElement);
  if (panel.dataset.state === 'told') showFeedback(null);
  setState('waiting');
  if (focusHere) focusScreen();
}

listenToRun({
  runShown() {
    wrongAt = null;
    nextRunLine.textContent = '';
    nextRunLine.removeAttribute('data-word');
    stateLine.textContent = '';
    stateLine.removeAttribute('data-word');
    nextWindingButton.hidden = true;
    againButtons.hidden = false;
    if (windingsOfRun() > 1) put(nextRunLine, 'practiceSetWinding', { ...windingOfRun(), count: windingsOfRun() });
    showPanel();
    showScore();
    ready();
    setState('waiting');
  },
  questionAsked() {
    const side = questionSide();
    const focusHere = withTheStudent();
    form.reset();
    setState('asking');
    put(stateLine, 'practiceQuestion', questionParams(side));
    showFeedback(null);
    if (focusHere && matchMedia('(pointer: fine)').matches) slotBox.focus();
  },
  // Go on waits until what is told has stood a moment; then the keyboard
  // goes to it, where the student worked.
  answerTold() {
    wrongAt = questionSide().overall;
    focusToGoOn = withTheStudent();
    setState('told');
  },
  answerReadable() {
    goOnButton.disabled = false;
    if (focusToGoOn && withTheStudent()) goOnButton.focus();
  },
  questionClosed: questionOver,
  stepDrawn(state, previous, step) {
    if (step.overall !== wrongAt) return;
    markAnsweredWrongly(step.overall);
    wrongAt = null;
  },
  runEnded(state, previous) {
    if (previous.question !== null) setState('waiting');
  },
});

listenToScore({
  practiceStarts: showScore,
  practiceAnswered: showScore,
  practiceEnds({ right, asked, byPhase, winding, windings, byWinding }) {
    const between = winding < windings;
    if (between) put(resultLine, 'practiceWindingDone', { number: winding, count: windings });
    else put(resultLine, 'practiceDone', { right, asked });
    // A set's summary: each winding's phases.
    const items = windings > 1 && !between
      ? byWinding.flatMap((entry) => Object.entries(entry.byPhase).map(([name, phase]) => [
        'practiceWindingPhaseScore', { ...entry.winding, phase: name, right: phase.right, asked: phase.asked }]))
      : Object.entries(byPhase).map(([name, phase]) => [
        'practicePhaseScore', { phase: name, right: phase.right, asked: phase.asked }]);
    phaseList.replaceChildren(...items.map(([word, params]) => {
      const item = document.createElement('li');
      put(item, word, params);
      return item;
    }));
    nextWindingButton.hidden = !between;
    againButtons.hidden = between;
    put(stateLine, 'practiceOver');
    setState('done');
    if (between && withTheStudent() && matchMedia('(pointer: fine)').matches) focusScreen();
  },
});

listenToLanguage({
  languageChanged() {
    // The page is first written in its language once the word tables are
    // read: the panel's texts with it.
    if (!feedbackBuild && !questionSide()) ready();
    if (!scoreOutput.dataset.word) showScore();
    showPanel();
    if (feedbackBuild) showFeedback(feedbackBuild, feedbackWhyAt);
  },
});

setState('waiting');
