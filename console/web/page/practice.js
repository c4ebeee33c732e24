// "Your turn": the student places each coil side. With ?practice=1 (all
// three phases), ?practice=U (phase U's sides; V and W are drawn as usual)
// or the Your turn button (all phases, from the next run on), the program
// runs as usual, but before each coil side asked for is drawn it is held,
// as Pause holds it, and the question stands in the caption and in the
// panel beside the screen: which slot, and upwards (⊗) or downwards (⊙).
// The program tells the page each side ahead with the rule of its tracing
// that places it (practice_reasons.js); the page holds nothing of its own.
// A right answer is confirmed and the side is drawn at once; a wrong one is
// told the right slot and direction with the rule's sentence, and the side
// is drawn with Enter or Go on. While a question is open every key that
// would reach the program is the question's: the digits, Backspace, ↑ and
// ↓ and Enter fill in and check the answer, and the others are dropped.
// The score counts the answers right at the first try; at the end a summary
// per phase, Try again (the same values) and New exercise (another of the
// lecture's examples). The winding table marks the sides answered wrongly.
import { writeSentences } from './caption.js';
import { takeKeysForQuestion } from './keys.js';
import { currentLink, linkPractice, useLinkQuery } from './links.js';
import { languageEvents, practiceEvents, questionEvents, runEvents } from './page_events.js';
import { kPhaseNames, phaseName } from './phases.js';
import { newExercise } from './practice_exercises.js';
import { whyOf } from './practice_reasons.js';
import { writePracticeRooms } from './practice_room.js';
import { answered, slotAt } from './program.js';
import { restartRun } from './run.js';
import { canvas, focusScreen } from './screen.js';
import { markAnsweredWrongly } from './table.js';
import { runCaption, typedValues } from './tracing.js';
import { language, put, say } from './words.js';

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

let chosen;  // the button's choice for the next runs ('1' or null), else the link's
let mode = null;  // this run's practice: '1', 'U' or null
let started = false;  // the first question of this run was asked
let question = null;  // the coil side asked for, as the program told it
let told = false;  // a wrong answer was told: the side waits for Go on
let score = { right: 0, asked: 0, total: 0 };
let byPhase = {};
let feedbackBuild = null;  // the feedback's sentences in the current language
let wrongAt = null;  // the step of the side answered wrongly, until it is drawn

const nextMode = () => (chosen === undefined ? linkPractice() : chosen);
const asks = (side) => mode === '1' || (mode === 'U' && side.phase === 1);

// The panel's rooms are written for the page's language before the panel
// is first shown in it, not while it is hidden.
let roomsLanguage = null;

function showPanel() {
  const hidden = !mode && !nextMode();
  if (!hidden && roomsLanguage !== language()) {
    writePracticeRooms();
    roomsLanguage = language();
  }
  panel.hidden = hidden;
  button.setAttribute('aria-pressed', String(Boolean(nextMode())));
}

function showFeedback(build) {
  feedbackBuild = build;
  writeSentences(feedback, build ? build() : '');
}

function showScore() {
  scoreOutput.dataset.right = String(score.right);
  scoreOutput.dataset.asked = String(score.asked);
  scoreOutput.dataset.total = String(score.total);
  put(scoreOutput, 'practiceScore', { right: score.right, asked: score.asked });
}

function setState(state) {
  panel.dataset.state = state;
  const asking = state === 'asking';
  slotBox.disabled = !asking;
  for (const radio of directions) radio.disabled = !asking;
  checkButton.disabled = !asking;
  goOnButton.disabled = state !== 'told';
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

// The program tells each coil side ahead (practice_questions.cpp); returns
// whether it is asked for, and so held.
export function coilSideAhead(side) {
  if (!asks(side) || side.side < 1) return false;
  if (!started) {
    started = true;
    score.total = side.sides * (mode === 'U' ? 1 : kPhaseNames.length);
    showScore();
    practiceEvents.tell('practiceStarts', { total: score.total });
  }
  const focusHere = withTheStudent();
  question = side;
  told = false;
  form.reset();
  setState('asking');
  put(stateLine, 'practiceQuestion', questionParams(side));
  showFeedback(null);
  runCaption(() => say('practiceQuestion', questionParams(side)));
  questionEvents.tell('questionChanged', true);
  if (focusHere && matchMedia('(pointer: fine)').matches) slotBox.focus();
  return true;
}

function chosenDirection() {
  return directions.find((radio) => radio.checked)?.value ?? null;
}

function choose(direction) {
  for (const radio of directions) radio.checked = radio.value === direction;
}

function tally(right) {
  const phase = phaseName(question.phase);
  byPhase[phase] ??= { right: 0, asked: 0 };
  byPhase[phase].asked += 1;
  score.asked += 1;
  if (right) {
    byPhase[phase].right += 1;
    score.right += 1;
  }
  showScore();
  practiceEvents.tell('practiceAnswered', { right: score.right, asked: score.asked, total: score.total });
}

function check() {
  if (!question || told) return;
  const typed = slotBox.value.trim().replace(',', '.');
  const direction = chosenDirection();
  if (!/^-?[0-9]+(\.[0-9]+)?$/.test(typed) || !direction) {
    showFeedback(() => say('practiceIncomplete'));
    return;
  }
  const side = question;
  const right = Number(typed) === Number(side.slot) && (direction === 'up') === side.upwards;
  tally(right);
  const params = { slot: side.slot };
  if (right) {
    showFeedback(() => say(side.upwards ? 'practiceRightUp' : 'practiceRightDown', params));
    letGo();
    return;
  }
  told = true;
  wrongAt = side.overall;
  const focusHere = withTheStudent();
  setState('told');
  showFeedback(() => [
    say(side.upwards ? 'practiceWrongUp' : 'practiceWrongDown', params),
    whyOf(side),
    say('practiceGoOnHint'),
  ].filter(Boolean));
  if (focusHere) goOnButton.focus();
}

// The side is drawn: the program goes on.
function letGo() {
  const focusHere = panel.contains(document.activeElement);
  question = null;
  told = false;
  setState('waiting');
  questionEvents.tell('questionChanged', false);
  answered();
  if (focusHere) focusScreen();
}

function goOn() {
  if (question && told) letGo();
}

// Keys from the program's screen and the on-screen keys (keys.js) while a
// question is open; returns whether the key was taken.
function questionKey(key) {
  if (!question) return false;
  if (told) {
    if (key === 'Enter') goOn();
  } else if (/^[0-9]$/.test(key)) {
    slotBox.value += key;
  } else if (key === 'Backspace') {
    slotBox.value = slotBox.value.slice(0, -1);
  } else if (key === 'ArrowUp' || key === 'ArrowDown') {
    choose(key === 'ArrowUp' ? 'up' : 'down');
  } else if (key === 'Enter') {
    check();
  }
  return true;
}
takeKeysForQuestion(questionKey);

form.addEventListener('submit', (event) => {
  event.preventDefault();
  check();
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
  if (!question || told) return;
  const box = canvas.getBoundingClientRect();
  const slot = slotAt((event.clientX - box.left) * canvas.width / box.width);
  if (slot > 0) slotBox.value = String(slot);
});

function finish() {
  const phases = Object.keys(byPhase);
  practiceEvents.tell('practiceEnds', {
    right: score.right, asked: score.asked, total: score.total,
    byPhase: Object.fromEntries(phases.map((name) => [name, { ...byPhase[name] }])),
  });
  put(resultLine, 'practiceDone', { right: score.right, asked: score.asked });
  phaseList.replaceChildren(...phases.map((name) => {
    const item = document.createElement('li');
    put(item, 'practicePhaseScore', { phase: name, right: byPhase[name].right, asked: byPhase[name].asked });
    return item;
  }));
  put(stateLine, 'practiceOver');
  setState('done');
}

// The next run types `query`'s values and asks as this one did.
function runAgainWith(query) {
  chosen = mode;
  useLinkQuery(query);
  restartRun();
}

document.getElementById('practice-try-again').addEventListener('click', () => {
  const link = new URL(currentLink());
  link.searchParams.set('practice', mode);
  runAgainWith(link.search);
});

document.getElementById('practice-new-exercise').addEventListener('click', () => {
  const link = new URL(currentLink());
  const [z, p, y1] = newExercise(typedValues());
  link.searchParams.set('z', z);
  link.searchParams.set('p', p);
  link.searchParams.set('y1', y1);
  link.searchParams.set('practice', mode);
  runAgainWith(link.search);
});

button.addEventListener('click', () => {
  chosen = nextMode() ? null : '1';
  showPanel();
  put(nextRunLine, chosen ? 'practiceNextRun' : 'practiceOffNextRun');
  focusScreen();
});

function ready() {
  const next = nextMode();
  if (mode) put(stateLine, mode === 'U' ? 'practiceReadyU' : 'practiceReady');
  else put(stateLine, next === 'U' ? 'practiceReadyU' : 'practiceReady');
}

runEvents.listen({
  runStarts() {
    mode = nextMode();
    started = false;
    question = null;
    told = false;
    score = { right: 0, asked: 0, total: 0 };
    byPhase = {};
    wrongAt = null;
    nextRunLine.textContent = '';
    nextRunLine.removeAttribute('data-word');
    showPanel();
    showScore();
    showFeedback(null);
    ready();
    setState('waiting');
  },
  stepDrawn(step) {
    if (step.overall === wrongAt) {
      markAnsweredWrongly(step.overall);
      wrongAt = null;
    }
    if (started && step.phase === kPhaseNames.length && step.step === step.steps) finish();
  },
  runEnded() {
    if (!question) return;
    question = null;
    told = false;
    setState('waiting');
    questionEvents.tell('questionChanged', false);
  },
});

languageEvents.listen({
  languageChanged() {
    // The page is first written in its language once the word tables are
    // read: the panel's texts with it.
    if (!stateLine.dataset.word) ready();
    if (!scoreOutput.dataset.word) showScore();
    showPanel();
    if (feedbackBuild) showFeedback(feedbackBuild);
  },
});

setState('waiting');
