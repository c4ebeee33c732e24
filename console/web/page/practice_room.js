// The room the practice panel's texts keep: the state line (a question, or
// what the panel waits for), the feedback on an answer and the score each
// stand over a hidden copy of their longest text in the page's language,
// with numbers as wide as a large winding gives them. So a question that
// opens or closes, and an answer told, move nothing around the panel.
import { writeSentences } from './caption.js';
import { whyOf } from './practice_reasons.js';
import { say } from './words.js';

const kWide = '9999.999';
const kRules = ['phaseStart', 'phaseShift', 'coilPitch', 'nextCoil', 'nextPolePair', 'nextPolePairSameWay'];
const kWraps = ['none', 'pastLastSlot', 'beforeFirstSlot'];

function fill(room, texts) {
  room.replaceChildren(...texts.map((sentences) => {
    const place = document.createElement('p');
    writeSentences(place, sentences);
    return place;
  }));
}

// Every rule both ways, each with every way its count can go round.
function longestReasons() {
  const reasons = [];
  for (const rule of kRules) {
    for (const backwards of [false, true]) {
      for (const wrap of kWraps) {
        const why = whyOf({
          phase: 3, slot: kWide, rule, from: kWide, slots: kWide, backwards, wrap, lastSlot: kWide,
        });
        if (why) reasons.push(why);
      }
    }
  }
  return reasons;
}

export function writePracticeRooms() {
  const question = { phase: 'W', side: 9998, sides: 9998 };
  fill(document.getElementById('practice-state-room'), [
    say('practiceQuestion', question), say('practiceReady'), say('practiceReadyU'), say('practiceOver'),
  ]);
  const slot = { slot: kWide };
  fill(document.getElementById('practice-feedback-room'), [
    ...longestReasons().flatMap((why) => [
      [say('practiceWrongUp', slot), why, say('practiceGoOnHint')],
      [say('practiceWrongDown', slot), why, say('practiceGoOnHint')],
    ]),
    say('practiceRightUp', slot), say('practiceRightDown', slot), say('practiceIncomplete'),
  ]);
  fill(document.getElementById('practice-score-room'), [
    say('practiceScore', { right: 9999, asked: 9999 }),
  ]);
}
