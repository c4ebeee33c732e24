// What the page writes to a course platform and reads from it
// (console/web/page/course_records.js), handed to a real platform's runtime
// (scorm-again's SCORM 1.2 and 2004 APIs, without a browser): the runtime
// takes every value, and the result the page reports is the one the
// runtime's own rules conclude from the score and the mastery score.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { Scorm12API } from 'scorm-again/scorm12';
import { Scorm2004API } from 'scorm-again/scorm2004';

import {
  completedRecords, exitRecord, incompleteRecord, launchQueryOf, passingOf, practiceRecords,
  sessionTimeRecord,
} from '../../console/web/page/course_records.js';

// A runtime of `version` with the platform's data `cmi`, initialised; a
// value the page writes must be taken without an error.
function runtime(version, cmi = {}) {
  const api = version === '1.2' ? new Scorm12API({ logLevel: 5 }) : new Scorm2004API({ logLevel: 5 });
  api.loadFromJSON(cmi);
  const call = (name12, name2004, ...args) => {
    const result = api[version === '1.2' ? name12 : name2004](...args);
    const error = Number(api[version === '1.2' ? 'LMSGetLastError' : 'GetLastError']());
    return { result, error };
  };
  assert.deepEqual(call('LMSInitialize', 'Initialize', ''), { result: 'true', error: 0 });
  return {
    api,
    get: (element) => call('LMSGetValue', 'GetValue', element).result,
    set(element, value) {
      assert.deepEqual(call('LMSSetValue', 'SetValue', element, value), { result: 'true', error: 0 },
                       `${element} = ${value}`);
    },
    finish() {
      assert.deepEqual(call('LMSFinish', 'Terminate', ''), { result: 'true', error: 0 });
    },
  };
}

describe('a practice\'s end', () => {
  // [right, total, the platform's mastery score (1.2) / scaled passing
  // score (2004), or null for none, the score, passed]
  const cases = [
    [24, 24, null, 100, true],
    [20, 24, null, 83, true],
    [19, 24, null, 79, false],
    [4, 5, null, 80, true],  // exactly the mastery score passes
    [0, 8, null, 0, false],
    [13, 24, ['50', '0.5'], 54, true],
    [11, 24, ['50', '0.5'], 46, false],
    [24, 24, ['100', '1'], 100, true],
  ];
  for (const version of ['1.2', '2004']) {
    for (const [right, total, mastery, raw, passed] of cases) {
      const masteryText = mastery ? mastery[version === '1.2' ? 0 : 1] : '';
      test(`SCORM ${version}: ${right} of ${total} right, mastery ${masteryText || 'none'}: ` +
           `score ${raw}, ${passed ? 'passed' : 'failed'}`, () => {
        const cmi = masteryText === '' ? {} : version === '1.2'
          ? { student_data: { mastery_score: masteryText } } : { scaled_passing_score: masteryText };
        const platform = runtime(version, cmi);
        const passingElement = version === '1.2' ? 'cmi.student_data.mastery_score' : 'cmi.scaled_passing_score';
        const { passing, refused } = passingOf(version, platform.get(passingElement));
        assert.equal(refused, false);
        for (const record of practiceRecords(version, { right, asked: total, total }, passing)) {
          platform.set(...record);
        }
        if (version === '1.2') {
          assert.equal(platform.get('cmi.core.score.raw'), String(raw));
          assert.equal(platform.get('cmi.core.score.min'), '0');
          assert.equal(platform.get('cmi.core.score.max'), '100');
          assert.equal(platform.get('cmi.core.lesson_status'), passed ? 'passed' : 'failed');
        } else {
          assert.equal(platform.get('cmi.score.raw'), String(raw));
          assert.equal(platform.get('cmi.score.scaled'), String(raw / 100));
          assert.equal(platform.get('cmi.completion_status'), 'completed');
          // Where the platform gives a passing score, the runtime decides
          // success from the scaled score itself: the page's result agrees.
          assert.equal(platform.get('cmi.success_status'), passed ? 'passed' : 'failed');
        }
        platform.finish();
      });
    }
  }
});

describe('the mastery score the platform gives', () => {
  // [version, the platform's text, the share needed to pass, refused]
  const cases = [
    ['1.2', '', 0.8, false],
    ['1.2', '80', 0.8, false],
    ['1.2', '62.5', 0.625, false],
    ['1.2', '0', 0, false],
    ['1.2', '100', 1, false],
    ['1.2', '101', 0.8, true],
    ['1.2', '-5', 0.8, true],
    ['1.2', '8e1', 0.8, true],
    ['1.2', ' 80', 0.8, true],
    ['1.2', '<b>80</b>', 0.8, true],
    ['2004', '', 0.8, false],
    ['2004', '0.75', 0.75, false],
    ['2004', '-0.5', -0.5, false],
    ['2004', '1.0000001', 0.8, true],
    ['2004', 'null', 0.8, true],
  ];
  for (const [version, text, passing, refused] of cases) {
    test(`SCORM ${version}: ${JSON.stringify(text)}`, () => {
      assert.deepEqual(passingOf(version, text), { passing, refused });
    });
  }
});

test('the time spent, in each version\'s form, is taken by the runtime', () => {
  // [milliseconds, 1.2, 2004]
  const cases = [
    [0, '0000:00:00.00', 'PT0H0M0.00S'],
    [65504, '0000:01:05.50', 'PT0H1M5.50S'],
    [(3 * 3600 + 2 * 60 + 7) * 1000 + 994, '0003:02:07.99', 'PT3H2M7.99S'],
    [(12 * 3600 + 59 * 60 + 59) * 1000 + 999, '0013:00:00.00', 'PT13H0M0.00S'],
  ];
  for (const [milliseconds, form12, form2004] of cases) {
    assert.deepEqual(sessionTimeRecord('1.2', milliseconds), ['cmi.core.session_time', form12]);
    assert.deepEqual(sessionTimeRecord('2004', milliseconds), ['cmi.session_time', form2004]);
    const platform12 = runtime('1.2');
    platform12.set(...sessionTimeRecord('1.2', milliseconds));
    const platform2004 = runtime('2004');
    platform2004.set(...sessionTimeRecord('2004', milliseconds));
  }
});

describe('a whole winding drawn without a practice, and the way the session is left', () => {
  test('SCORM 1.2: completed from incomplete; a result passed or failed stays', () => {
    const platform = runtime('1.2');
    assert.equal(platform.get('cmi.core.lesson_status'), 'not attempted');
    platform.set(...incompleteRecord('1.2'));
    assert.deepEqual(exitRecord('1.2', 'incomplete'), ['cmi.core.exit', 'suspend']);
    for (const record of completedRecords('1.2', 'incomplete')) platform.set(...record);
    assert.equal(platform.get('cmi.core.lesson_status'), 'completed');
    assert.deepEqual(completedRecords('1.2', 'passed'), []);
    assert.deepEqual(completedRecords('1.2', 'failed'), []);
    platform.set(...exitRecord('1.2', 'completed'));
    assert.deepEqual(exitRecord('1.2', 'failed'), ['cmi.core.exit', '']);
    platform.finish();
    assert.equal(platform.api.cmi.core.lesson_status, 'completed');
  });

  test('SCORM 2004: completed, whatever the success', () => {
    const platform = runtime('2004');
    assert.equal(platform.get('cmi.completion_status'), 'unknown');
    platform.set(...incompleteRecord('2004'));
    platform.set(...exitRecord('2004', 'incomplete'));
    assert.equal(platform.api.cmi.toJSON().exit, 'suspend');
    for (const record of completedRecords('2004', 'incomplete')) platform.set(...record);
    assert.deepEqual(completedRecords('2004', 'completed'), [['cmi.completion_status', 'completed']]);
    platform.set(...exitRecord('2004', 'completed'));
    platform.finish();
    assert.equal(platform.api.cmi.completion_status, 'completed');
    assert.equal(platform.api.cmi.toJSON().exit, 'normal');
    assert.equal(platform.api.cmi.success_status, 'unknown');
  });
});

test('the launch data is the link\'s query, with or without its "?"', () => {
  assert.equal(launchQueryOf('z=36&p=2&y1=7&practice=1'), 'z=36&p=2&y1=7&practice=1');
  assert.equal(launchQueryOf('?z=36&p=2'), 'z=36&p=2');
  assert.equal(launchQueryOf('??z=36'), '?z=36');
});
