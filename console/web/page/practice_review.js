// The review of a practice's mistakes, at its end: each side answered
// wrongly, in the order asked, with its phase and side, the slot and
// direction answered, the right ones and the rule's sentence (the records
// of practice_score.js). Choosing one moves the timeline to the step that
// draws the side and marks the side on the screen (side_mark.js).
import { whyOf } from './practice_reasons.js';
import { answersOfRun, listenToScore } from './practice_score.js';
import { listenToRun } from './run_state.js';
import { markSide } from './side_mark.js';
import { moveTimeline } from './stepping.js';
import { listenToLanguage, say } from './words.js';

const title = document.getElementById('practice-review-title');
const list = document.getElementById('practice-review');
let mistakes = [];

const directionWord = (direction) => say(direction === 'up' ? 'practiceUp' : 'practiceDown');

function sentence(text) {
  const line = document.createElement('span');
  line.className = 'sentence';
  line.textContent = text;
  return line;
}

function entry(answer) {
  const item = document.createElement('li');
  const choose = document.createElement('button');
  choose.type = 'button';
  choose.textContent = say('practiceReviewSide', { phase: answer.phase, side: answer.side, sides: answer.sides });
  choose.addEventListener('click', () => {
    moveTimeline(answer.overall);
    markSide(answer.slot, answer.overall);
  });
  item.append(choose, sentence(say('practiceReviewAnswer', {
    answered: answer.answeredSlot, answeredDirection: directionWord(answer.answeredDirection),
    slot: answer.slot, direction: directionWord(answer.direction),
  })));
  const why = whyOf(answer.placement);
  if (why) item.append(sentence(why));
  return item;
}

function write() {
  list.replaceChildren(...mistakes.map(entry));
  list.hidden = mistakes.length === 0;
  title.hidden = list.hidden;
}

listenToRun({
  runShown() {
    mistakes = [];
    write();
  },
});

listenToScore({
  practiceEnds() {
    mistakes = answersOfRun().filter((answer) => !answer.right);
    write();
  },
});

listenToLanguage({ languageChanged: write });
