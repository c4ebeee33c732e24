// A practice's progress as a course platform keeps it between two launches
// of the same attempt (cmi.suspend_data): the set of windings (or the one
// winding), the practice, and each answer given so far, in order, winding
// by winding: '+' for one right at the first try, else the slot answered
// and its direction (u or d). For example
//   sp1;U;12/1/5,18/1/7;++3d+.+
// Short enough for SCORM 1.2's 4,096 characters with 10 windings of 72
// slots all answered wrongly. What a platform gives back is not trusted:
// anything but this version's text for the launch's own set, whole and
// consistent, is refused, never half read. Pure: no calls.
import { checkSet } from './course_settings.js';

const kTag = 'sp1';
// SCORM 1.2's limit; 2004 allows more, the page never needs it.
export const kLongestProgress = 4096;
// The questions of a winding with `z` slots for `practice` ('1', 'U'):
// every coil side of a phase in every third slot.
export function questionsOf(z, practice) {
  const sides = Math.round(Number(z) / 3);
  return practice === 'U' ? sides : sides * 3;
}

// progress: { windings: [[z, p, y1] as written], practice, answers: [[{
// right, slot, direction }] of each winding, up to the one answered last]
// }.
export function encodeProgress({ windings, practice, answers }) {
  const given = answers.map((ofWinding) => ofWinding.map((answer) =>
    (answer.right ? '+' : `${answer.slot}${answer.direction === 'up' ? 'u' : 'd'}`)).join(''));
  return [kTag, practice, windings.map((values) => values.join('/')).join(','), given.join('.')].join(';');
}

const kAnswer = /\+|([1-9][0-9]{0,3})([ud])/gy;

// The progress in `text` for the launch's `windings` and `practice`:
// { progress } or { refused: 'damaged', 'foreign' or 'tooLong' }.
export function decodeProgress(text, windings, practice) {
  if (text.length > kLongestProgress) return { refused: 'tooLong' };
  const fields = text.split(';');
  if (fields[0] !== kTag) return { refused: 'foreign' };
  if (fields.length !== 4) return { refused: 'damaged' };
  const [, givenPractice, setText, answersText] = fields;
  const set = checkSet(setText, 16);
  if (set.problems.length || set.windings.length === 0 || !['1', 'U'].includes(givenPractice)) {
    return { refused: 'damaged' };
  }
  const same = givenPractice === practice && set.windings.length === windings.length &&
    set.windings.every((values, i) => values.join('/') === windings[i].join('/'));
  if (!same) return { refused: 'foreign' };
  const groups = answersText === '' ? [] : answersText.split('.');
  if (groups.length > windings.length) return { refused: 'damaged' };
  const answers = [];
  for (const [i, group] of groups.entries()) {
    const z = Number(windings[i][0]);
    const most = questionsOf(z, practice);
    const ofWinding = [];
    kAnswer.lastIndex = 0;
    while (kAnswer.lastIndex < group.length) {
      const match = kAnswer.exec(group);
      if (!match) return { refused: 'damaged' };
      if (match[0] === '+') {
        ofWinding.push({ right: true });
      } else {
        const slot = Number(match[1]);
        if (slot > z) return { refused: 'damaged' };
        ofWinding.push({ right: false, slot: String(slot), direction: match[2] === 'u' ? 'up' : 'down' });
      }
    }
    // Every winding but the last one answered is whole; none holds more
    // than its questions.
    const whole = ofWinding.length === most;
    if (ofWinding.length > most || (i < groups.length - 1 && !whole) || (!whole && ofWinding.length === 0)) {
      return { refused: 'damaged' };
    }
    answers.push(ofWinding);
  }
  return { progress: { windings: set.windings, practice, answers } };
}
