// The practice's progress as a course platform keeps it between launches
// (course_progress.js): what is written reads back the same, fits SCORM
// 1.2's suspend_data at its worst, and whatever else a platform gives back
// is refused whole, named by kind, never half read.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  decodeProgress, encodeProgress, kLongestProgress, questionsOf,
} from '../../console/web/page/course_progress.js';

const kSet = [['12', '1', '5'], ['18', '1', '7']];
const right = { right: true };
const wrong = (slot, direction) => ({ right: false, slot, direction });

describe('the progress written', () => {
  test('reads back as written: right answers, wrong ones with their slot and direction, a winding half done', () => {
    const progress = {
      windings: kSet, practice: 'U',
      answers: [[right, right, wrong('3', 'down'), right], [wrong('18', 'up'), right]],
    };
    const text = encodeProgress(progress);
    assert.equal(text, 'sp1;U;12/1/5,18/1/7;++3d+.18u+');
    assert.deepEqual(decodeProgress(text, kSet, 'U'), { progress });
    // Nothing answered yet, and one winding without a set.
    const none = { windings: [['24', '2', '5']], practice: '1', answers: [] };
    assert.deepEqual(decodeProgress(encodeProgress(none), [['24', '2', '5']], '1'), { progress: none });
  });

  test('fits SCORM 1.2\'s 4,096 characters for 10 windings of 72 slots written at length, every answer wrong', () => {
    // Each value as long as the link may write it.
    const windings = Array(10).fill(['72.0000000000000', '4.00000000000000', '5.00000000000000']);
    const answers = windings.map(([z]) => Array(questionsOf(z, '1')).fill(wrong('72', 'down')));
    assert.equal(answers[0].length, 72);
    const text = encodeProgress({ windings, practice: '1', answers });
    assert.ok(text.length <= kLongestProgress, `${text.length} characters`);
    assert.equal(decodeProgress(text, windings, '1').progress.answers.flat().length, 720);
  });
});

test('what the platform gives back is refused whole: damaged, foreign or too long', () => {
  const cases = [
    // [text, why]
    ['', 'foreign'],
    ['a stranger\'s data', 'foreign'],
    ['sp2;U;12/1/5,18/1/7;++', 'foreign'],
    ['sp1;U;12/1/5;++', 'foreign'],  // another set than the launch's
    ['sp1;U;18/1/7,12/1/5;++', 'foreign'],  // the same windings in another order
    ['sp1;1;12/1/5,18/1/7;++', 'foreign'],  // another practice
    [`sp1;U;12/1/5,18/1/7;${'+'.repeat(kLongestProgress)}`, 'tooLong'],
    ['sp1;U;12/1/5,18/1/7', 'damaged'],  // a field missing
    ['sp1;U;12/1/5,18/1/7;++;+', 'damaged'],
    ['sp1;0;12/1/5,18/1/7;++', 'damaged'],
    ['sp1;U;12/1/x,18/1/7;++', 'damaged'],
    ['sp1;U;12/1/5,18/1/7;++x+', 'damaged'],  // not an answer
    ['sp1;U;12/1/5,18/1/7;+0u', 'damaged'],  // no slot 0
    ['sp1;U;12/1/5,18/1/7;+13u', 'damaged'],  // beyond the winding's 12 slots
    ['sp1;U;12/1/5,18/1/7;+3', 'damaged'],  // a slot without a direction
    ['sp1;U;12/1/5,18/1/7;+++++', 'damaged'],  // 5 answers to 4 questions
    ['sp1;U;12/1/5,18/1/7;++.+', 'damaged'],  // the first winding left half done
    ['sp1;U;12/1/5,18/1/7;++++.', 'damaged'],  // an empty winding after it
    ['sp1;U;12/1/5,18/1/7;++++.+.+', 'damaged'],  // more windings than the set
  ];
  for (const [text, why] of cases) {
    assert.deepEqual(decodeProgress(text, kSet, 'U'), { refused: why }, text.slice(0, 40));
  }
});
