// Every answer in the course platform's report: each package (both
// versions) unzipped and launched in a frame of a page that hosts a real
// platform's runtime (course_host.mjs), the launch data's practice of
// 24 / 2 / 5 answered with three wrong answers. One interaction per
// question, in the order asked, after those the platform held already,
// each committed as it is answered; a few written out here by hand with
// their responses, results and (2004) the rule's objective; their times
// in each version's form; the score as it was.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { answerQuestions, coursePlatform, platformState, practiceScored } from './course_host.mjs';
import { answerKey } from './practice_support.mjs';
import { courseDirectory, sharedBrowser } from './support.mjs';

const browser = sharedBrowser();

const kZips = { '1.2': 'schemes-scorm12.zip', '2004': 'schemes-scorm2004.zip' };
const { openInPlatform } = coursePlatform(browser, () => {
  const root = mkdtempSync(path.join(tmpdir(), 'schemes-report-'));
  const folders = {};
  for (const [version, zip] of Object.entries(kZips)) {
    folders[version] = path.join(root, version);
    execFileSync('unzip', ['-q', path.join(courseDirectory, zip), '-d', folders[version]]);
  }
  return { root, folders };
});

// The question of each side as the page words it in English, for 2004's
// description.
const question = (phase, side) =>
  `{lang=en}Your turn: phase ${phase}, coil side ${side} of 8. Which slot, and upwards (⊗) or downwards (⊙)?`;

const kVersions = {
  '1.2': {
    set: 'LMSSetValue', commit: 'LMSCommit', response: 'student_response', wrong: 'wrong', time: 'time',
    timeForm: /^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$/,
    latencyForm: /^[0-9]{4}:[0-5][0-9]:[0-5][0-9]\.[0-9]{2}$/,
  },
  '2004': {
    set: 'SetValue', commit: 'Commit', response: 'learner_response', wrong: 'incorrect', time: 'timestamp',
    timeForm: /^20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9](\.[0-9]{1,2})?Z$/,
    latencyForm: /^PT[0-9]+H[0-9]+M[0-9]+\.[0-9]{2}S$/,
  },
};

// What the runtime holds of interaction n: [id, type, response, pattern,
// result, and in 2004 the objective and the description].
function held(cmi, version, n) {
  const i = cmi.interactions[String(n)];
  const common = [i.id, i.type, i[kVersions[version].response], i.correct_responses['0']?.pattern, i.result];
  return version === '1.2' ? common : [...common, i.objectives['0']?.id, i.description];
}

// Launched as an attempt resumed, the platform already holds two
// interactions of the attempt's first launch: the page's follow them.
const earlier = {
  0: { id: 'urn:schemes:earlier-1', type: 'fill-in', result: 'correct' },
  1: { id: 'urn:schemes:earlier-2', type: 'fill-in', result: 'correct' },
};

for (const version of ['1.2', '2004']) {
  const kind = kVersions[version];
  describe(`SCORM ${version}`, () => {
    test('24 questions, three answered wrongly: an interaction for each, committed as it is answered', async () => {
      const cmi = { launch_data: 'z=24&p=2&y1=5&speed=6&practice=1', interactions: earlier };
      const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', cmi });
      try {
        // Wrong: U's second side (the coil pitch), V's first (the shift
        // from phase U) and V's sixth (the count runs back past slot 1),
        // answered in slot 1 with the right direction.
        const started = Date.now();
        await answerQuestions(sco, answerKey(24, 2, 5), [1, 8, 13]);
        const took = Date.now() - started;
        const state = await practiceScored(host, version, 88, 'passed');
        const { cmi: platform, calls } = state;
        assert.equal(Object.keys(platform.interactions).length, 2 + 24);
        assert.equal(platform.interactions['0'].id, 'urn:schemes:earlier-1');
        const ids = Object.values(platform.interactions).slice(2).map((i) => i.id);
        assert.deepEqual(ids, ['U', 'V', 'W'].flatMap((phase) =>
          [1, 2, 3, 4, 5, 6, 7, 8].map((side) => `urn:schemes:w1-24-2-5-${phase}-side${side}`)));
        const cases = [
          [0, ['urn:schemes:w1-24-2-5-U-side1', 'fill-in', '1 up', '1 up', 'correct', 'urn:schemes:start',
               question('U', 1)]],
          [1, ['urn:schemes:w1-24-2-5-U-side2', 'fill-in', '1 down', '6 down', kind.wrong, 'urn:schemes:coil-pitch',
               question('U', 2)]],
          [2, ['urn:schemes:w1-24-2-5-U-side3', 'fill-in', '3 up', '3 up', 'correct', 'urn:schemes:next-coil',
               question('U', 3)]],
          [8, ['urn:schemes:w1-24-2-5-V-side1', 'fill-in', '1 up', '9 up', kind.wrong, 'urn:schemes:phase-shift',
               question('V', 1)]],
          [13, ['urn:schemes:w1-24-2-5-V-side6', 'fill-in', '1 down', '23 down', kind.wrong, 'urn:schemes:wrap',
                question('V', 6)]],
        ];
        for (const [n, expected] of cases) {
          assert.deepEqual(held(platform, version, 2 + n), version === '1.2' ? expected.slice(0, 5) : expected,
                           `question ${n + 1}`);
        }
        const results = Object.values(platform.interactions).slice(2).map((i) => i.result);
        assert.deepEqual(results.map((r, n) => (r === 'correct' ? null : n)).filter((n) => n !== null), [1, 8, 13]);

        // Every value taken; the times as the page sent them, in each
        // version's form, the latency no longer than the whole practice.
        const sets = calls.filter((call) => call[0] === kind.set && call[1].startsWith('cmi.interactions.'));
        assert.deepEqual(sets.filter((call) => call.at(-1) !== 'true'), []);
        for (let n = 2; n < 26; n += 1) {
          const sent = (field) => sets.find((call) => call[1] === `cmi.interactions.${n}.${field}`)?.[2];
          assert.match(sent(kind.time), kind.timeForm, `${n}: ${sent(kind.time)}`);
          assert.match(sent('latency'), kind.latencyForm, `${n}: ${sent('latency')}`);
          const [hours, minutes, seconds] = sent('latency').match(/[0-9.]+/g).map(Number);
          assert.ok((hours * 3600 + minutes * 60 + seconds) * 1000 <= took, sent('latency'));
        }
        // A commit after each answer's interaction, before the next one's.
        for (let n = 2; n < 26; n += 1) {
          const last = calls.findLastIndex((call) => call[0] === kind.set && call[1].startsWith(`cmi.interactions.${n}.`));
          const next = calls.findIndex((call) => call[0] === kind.set && call[1] === `cmi.interactions.${n + 1}.id`);
          const between = calls.slice(last, next < 0 ? undefined : next);
          assert.ok(between.some((call) => call[0] === kind.commit && call.at(-1) === 'true'), `after ${n}`);
        }
        // 1.2's interactions are the platform's: the page never reads them.
        if (version === '1.2') {
          assert.deepEqual(calls.filter((call) => call[0] === 'LMSGetValue' && /^cmi\.interactions\.[0-9]/.test(call[1])),
                           []);
        }
        assert.equal(await sco.$eval('#notice', (element) => element.textContent), '');
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });
  });
}

// A platform whose count of interactions cannot be read keeps none the
// page could place: it gets none, and its score and result as ever,
// without a notice.
test('SCORM 1.2, a count of interactions that is no number: none written, the score reported', async () => {
  const cmi = { launch_data: 'z=24&p=2&y1=5&speed=6&practice=U' };
  const gives = { 'cmi.interactions._count': 'many' };
  const { host, sco, problems } = await openInPlatform({ version: '1.2', launch: 'frame', cmi, gives });
  try {
    await answerQuestions(sco, answerKey(24, 2, 5).slice(0, 8), [0, 1]);
    const { calls } = await practiceScored(host, '1.2', 75, 'failed');
    assert.deepEqual(calls.filter((call) => call[0] === 'LMSSetValue' && call[1].startsWith('cmi.interactions.')), []);
    assert.equal(await sco.$eval('#notice', (element) => element.textContent), '');
    assert.deepEqual(problems, []);
  } finally {
    await host.close();
  }
});
