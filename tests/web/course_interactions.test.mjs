// Each answer of a practice as an interaction of the course platform's
// report (console/web/page/course_interactions.js), written out here by
// hand and handed to a real platform's runtime (scorm-again's SCORM 1.2
// and 2004 APIs, without a browser): the runtime takes every value, and
// each stays within its version's own limits, which the runtime checks
// more loosely than the standard and than some platforms do.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { Scorm12API } from 'scorm-again/scorm12';
import { Scorm2004API } from 'scorm-again/scorm2004';

import { kRules, ruleOf, tallyByRule } from '../../console/web/page/answer_rules.js';
import { interactionCountOf, interactionRecords } from '../../console/web/page/course_interactions.js';

// 1.2's time of an answer is the student's time of day: here half an hour
// off a whole hour from UTC, so that it cannot be taken for UTC's.
process.env.TZ = 'Asia/Kolkata';

// An answer as the practice records it (practice_score.js); `placement`
// as the program tells the side, of which the rule reads its wrap.
function answerOf(phase, side, sides, [answeredSlot, answeredDirection], [slot, direction], rule, wrap = 'none') {
  return {
    phase, side, sides, overall: 0, answeredSlot, answeredDirection, slot, direction, rule,
    right: answeredSlot === slot && answeredDirection === direction, placement: { rule, wrap },
  };
}

// The winding 24 / 2 / 5 (τ = 6, 4q = 8): a right answer placed by the
// coil pitch, a wrong slot where phase V begins, a wrong direction where
// the count runs back past slot 1.
const values = ['24', '2', '5'];
const coilPitchRight = answerOf('U', 2, 8, ['6', 'down'], ['6', 'down'], 'coilPitch');
const phaseShiftWrong = answerOf('V', 1, 8, ['7', 'up'], ['9', 'up'], 'phaseShift');
const wrapWrong = answerOf('V', 6, 8, ['23', 'up'], ['23', 'down'], 'coilPitch', 'beforeFirstSlot');
const at = new Date(Date.UTC(2026, 11, 18, 9, 5, 7, 456));
const question = 'Your turn: phase V, coil side 1 of 8. Which slot, and upwards (⊗) or downwards (⊙)?';

// The standard's own forms, stricter than the runtime's checks: 1.2's
// identifier has no white space and at most 255 characters, its answers at
// most 255, its time of day HH:MM:SS; 2004's identifier is a URI (here a
// URN), its description at most 250 characters after the language, its
// timestamp's seconds to the hundredth.
const kForms = {
  '1.2': {
    id: /^urn:schemes:[\x21-\x7e]{1,243}$/,
    time: /^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$/,
    latency: /^[0-9]{4}:[0-5][0-9]:[0-5][0-9]\.[0-9]{2}$/,
    response: /^.{1,255}$/,
  },
  '2004': {
    id: /^urn:schemes:[\x21-\x7e]{1,3988}$/,
    time: /^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]{1,2})?Z$/,
    latency: /^PT[0-9]+H[0-9]+M[0-9]+\.[0-9]{2}S$/,
    response: /^.{1,250}$/,
  },
};

// A runtime of `version`, initialised; every value the page writes must
// be taken without an error code.
function runtime(version) {
  const api = version === '1.2' ? new Scorm12API({ logLevel: 5 }) : new Scorm2004API({ logLevel: 5 });
  const call = (name12, name2004, ...args) => {
    const result = api[version === '1.2' ? name12 : name2004](...args);
    return { result, error: Number(api[version === '1.2' ? 'LMSGetLastError' : 'GetLastError']()) };
  };
  assert.deepEqual(call('LMSInitialize', 'Initialize', ''), { result: 'true', error: 0 });
  return {
    api,
    get: (element) => call('LMSGetValue', 'GetValue', element),
    write(records) {
      for (const [element, value] of records) {
        assert.deepEqual(call('LMSSetValue', 'SetValue', element, value), { result: 'true', error: 0 },
                         `${element} = ${value}`);
        const field = element.split('.').slice(3).join('.');
        if (kForms[version][field]) assert.match(value, kForms[version][field], element);
        if (/response|pattern/.test(field)) assert.match(value, kForms[version].response, element);
      }
      assert.deepEqual(call('LMSCommit', 'Commit', ''), { result: 'true', error: 0 });
    },
  };
}

describe('SCORM 1.2: an answer as an interaction', () => {
  test('a right answer, a wrong slot and a wrong direction, written in turn', () => {
    const platform = runtime('1.2');
    assert.equal(interactionCountOf(platform.get('cmi.interactions._count').result), 0);
    const written = [
      [coilPitchRight, 1500, 'urn:schemes:w1-24-2-5-U-side2', '6 down', '6 down', 'correct', '0000:00:01.50'],
      [phaseShiftWrong, 64004, 'urn:schemes:w1-24-2-5-V-side1', '7 up', '9 up', 'wrong', '0000:01:04.00'],
      [wrapWrong, 3725990, 'urn:schemes:w1-24-2-5-V-side6', '23 up', '23 down', 'wrong', '0001:02:05.99'],
    ];
    for (const [n, [answer, latency, id, response, pattern, result, span]] of written.entries()) {
      const records = interactionRecords('1.2', n, { answer, values, latency, at, question, language: 'en' });
      assert.deepEqual(records, [
        [`cmi.interactions.${n}.id`, id],
        [`cmi.interactions.${n}.type`, 'fill-in'],
        [`cmi.interactions.${n}.time`, '14:35:07'],
        [`cmi.interactions.${n}.student_response`, response],
        [`cmi.interactions.${n}.correct_responses.0.pattern`, pattern],
        [`cmi.interactions.${n}.result`, result],
        [`cmi.interactions.${n}.latency`, span],
      ]);
      platform.write(records);
    }
    // 1.2's interactions are write-only for the page; the platform keeps them.
    assert.equal(platform.get('cmi.interactions.0.id').error, 404);
    assert.equal(platform.get('cmi.interactions._count').result, '3');
    const kept = platform.api.cmi.interactions.childArray.map((i) => JSON.parse(JSON.stringify(i)));
    assert.deepEqual(kept.map((i) => [i.id, i.result, i.student_response, i.correct_responses['0'].pattern]), [
      ['urn:schemes:w1-24-2-5-U-side2', 'correct', '6 down', '6 down'],
      ['urn:schemes:w1-24-2-5-V-side1', 'wrong', '7 up', '9 up'],
      ['urn:schemes:w1-24-2-5-V-side6', 'wrong', '23 up', '23 down'],
    ]);
  });
});

describe('SCORM 2004: an answer as an interaction', () => {
  test('a wrong answer with the question\'s words and its rule, read back as written', () => {
    const platform = runtime('2004');
    platform.write(interactionRecords('2004', 0, {
      answer: coilPitchRight, values, latency: 900, at, question, language: 'en',
    }));
    const records = interactionRecords('2004', 1, {
      answer: phaseShiftWrong, values, latency: 64004, at, question, language: 'en',
    });
    assert.deepEqual(records, [
      ['cmi.interactions.1.id', 'urn:schemes:w1-24-2-5-V-side1'],
      ['cmi.interactions.1.type', 'fill-in'],
      ['cmi.interactions.1.description', `{lang=en}${question}`],
      ['cmi.interactions.1.objectives.0.id', 'urn:schemes:phase-shift'],
      ['cmi.interactions.1.timestamp', '2026-12-18T09:05:07.45Z'],
      ['cmi.interactions.1.learner_response', '7 up'],
      ['cmi.interactions.1.correct_responses.0.pattern', '9 up'],
      ['cmi.interactions.1.result', 'incorrect'],
      ['cmi.interactions.1.latency', 'PT0H1M4.00S'],
    ]);
    platform.write(records);
    for (const [element, value] of records) assert.deepEqual(platform.get(element), { result: value, error: 0 });
    assert.equal(platform.get('cmi.interactions._count').result, '2');
    assert.equal(platform.get('cmi.interactions.0.result').result, 'correct');
    assert.equal(platform.get('cmi.interactions.0.objectives.0.id').result, 'urn:schemes:coil-pitch');
  });

  test('the rule of each side as the objective: each rule of the tracing, and a count that wraps', () => {
    // [the tracing's rule, its wrap, the objective]
    const cases = [
      ['phaseStart', 'none', 'start'],
      ['phaseShift', 'none', 'phase-shift'],
      ['phaseShift', 'pastLastSlot', 'wrap'],
      ['coilPitch', 'none', 'coil-pitch'],
      ['coilPitch', 'beforeFirstSlot', 'wrap'],
      ['nextCoil', 'none', 'next-coil'],
      ['nextCoil', 'pastLastSlot', 'wrap'],
      ['nextPolePair', 'none', 'next-pole-pair'],
      ['nextPolePairSameWay', 'none', 'next-pole-pair'],
      ['nextPolePair', 'pastLastSlot', 'wrap'],
    ];
    const platform = runtime('2004');
    for (const [n, [rule, wrap, objective]] of cases.entries()) {
      const answer = answerOf('W', n + 1, 10, ['3', 'up'], ['3', 'up'], rule, wrap);
      assert.equal(ruleOf(answer), objective);
      const records = interactionRecords('2004', n, { answer, values, latency: 0, at, question, language: 'en' });
      assert.deepEqual(records.find(([element]) => element.endsWith('objectives.0.id')),
                       [`cmi.interactions.${n}.objectives.0.id`, `urn:schemes:${objective}`]);
      platform.write(records);
    }
    assert.deepEqual(kRules, ['start', 'phase-shift', 'coil-pitch', 'next-coil', 'next-pole-pair', 'wrap']);
    // A side no rule places (parameters that make no whole winding) has no
    // objective, and the rest of its interaction.
    const unplaced = answerOf('U', 1, 1, ['1', 'up'], ['2', 'up'], 'none');
    const records = interactionRecords('2004', cases.length, {
      answer: unplaced, values, latency: 0, at, question, language: 'en',
    });
    assert.equal(records.some(([element]) => element.includes('objectives')), false);
    platform.write(records);
  });
});

describe('within each version\'s limits', () => {
  // An answer of the second winding of a set names that winding; odd typed
  // values stay within an identifier's characters; the longest question of
  // any language is cut to 250 characters, in Chinese too.
  const ofSet = { ...wrapWrong, winding: { number: 2, z: '48', p: '4', y1: '5' } };
  const odd = ['36 ', '2,5', `7${'0'.repeat(300)}`];
  const long = '问'.repeat(300);
  for (const version of ['1.2', '2004']) {
    test(`SCORM ${version}`, () => {
      const platform = runtime(version);
      const set = interactionRecords(version, 0, { answer: ofSet, values, latency: 0, at, question, language: 'zh' });
      assert.equal(set[0][1], 'urn:schemes:w2-48-4-5-V-side6');
      const typed = interactionRecords(version, 1, {
        answer: coilPitchRight, values: odd, latency: 36000000000, at, question: long, language: 'zh',
      });
      assert.equal(typed[0][1], `urn:schemes:w1-36_-2_5-7${'0'.repeat(23)}-U-side2`);
      assert.equal(typed.at(-1)[1], version === '1.2' ? '9999:00:00.00' : 'PT9999H0M0.00S');
      if (version === '2004') assert.equal(typed[2][1], `{lang=zh}${'问'.repeat(250)}`);
      platform.write(set);
      platform.write(typed);
    });
  }
});

test('the platform\'s count of its interactions: a whole number, or none written', () => {
  for (const [text, count] of [['', 0], ['0', 0], ['12', 12], ['-1', null], ['3.5', null], ['many', null],
    [' 2', null], ['1234567', null]]) {
    assert.equal(interactionCountOf(text), count, JSON.stringify(text));
  }
});

test('the teacher\'s view: right and wrong by rule, per winding, in the order of the rules', () => {
  const second = (answer) => ({ ...answer, winding: { number: 2, z: '48', p: '4', y1: '5' } });
  const start = answerOf('U', 1, 8, ['1', 'up'], ['1', 'up'], 'phaseStart');
  const answers = [
    second(phaseShiftWrong), start, coilPitchRight, phaseShiftWrong, wrapWrong, coilPitchRight,
    answerOf('U', 9, 9, ['1', 'up'], ['2', 'up'], 'none'), second(coilPitchRight),
  ];
  assert.deepEqual(tallyByRule(answers, values), [
    { winding: { number: 1, z: '24', p: '2', y1: '5' }, rules: [
      { rule: 'start', right: 1, wrong: 0 },
      { rule: 'phase-shift', right: 0, wrong: 1 },
      { rule: 'coil-pitch', right: 2, wrong: 0 },
      { rule: 'wrap', right: 0, wrong: 1 },
    ] },
    { winding: { number: 2, z: '48', p: '4', y1: '5' }, rules: [
      { rule: 'phase-shift', right: 0, wrong: 1 },
      { rule: 'coil-pitch', right: 1, wrong: 0 },
    ] },
  ]);
  assert.deepEqual(tallyByRule([], values), []);
});
