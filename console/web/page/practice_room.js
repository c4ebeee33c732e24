// The room the practice panel's texts keep: the question (or, at the end,
// that every side is placed), what is told of an answer (or, before the
// first question, what comes) and the score each stand over a hidden copy
// of their longest text in the page's language, with numbers as wide as a
// large winding gives them. So a question that opens or closes, and an
// answer told, move nothing around the panel.
import { writeSentences } from './caption.js';
import { whyOf } from './practice_reasons.js';
import { say } from './words.js';

const kWide = '9999.999';
const kRules = ['phaseStart', 'phaseShift', 'coilPitch', 'nextCoil', 'nextPolePair', 'nextPolePairSameWay'];
const kWraps = ['none', 'pastLastSlot', 'beforeFirstSlot'];

// Each text in a place of its own; `kind`, a class for the places.
function places(texts, kind = null) {
  return texts.map((sentences) => {
    const place = document.createElement('p');
    if (kind) place.className = kind;
    writeSentences(place, sentences);
    return place;
  });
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

// What is told of a wrong answer is marked 'told': on a phone it stands in
// the place of the on-screen keys, the other texts above them.
export function writePracticeRooms() {
  const question = { phase: 'W', side: 9998, sides: 9998 };
  document.getElementById('practice-state-room').replaceChildren(...places([
    say('practiceQuestion', question), say('practiceOver'),
  ]));
  const slot = { slot: kWide };
  const told = longestReasons().flatMap((why) => [
    [say('practiceWrongUp', slot), why, say('practiceGoOnHint')],
    [say('practiceWrongDown', slot), why, say('practiceGoOnHint')],
  ]);
  document.getElementById('practice-feedback-room').replaceChildren(...places(told, 'told'), ...places([
    say('practiceRightUp', slot), say('practiceRightDown', slot), say('practiceIncomplete'),
    say('practiceNoSuchSlot', { slot: kWide, z: kWide }), say('practiceReady'), say('practiceReadyU'),
  ]));
  document.getElementById('practice-score-room').replaceChildren(...places([
    say('practiceScore', { right: 9999, asked: 9999 }),
  ]));
}
