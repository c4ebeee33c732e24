// A set of windings through a course platform (both packages, in a frame
// of a page hosting scorm-again's runtime, course_host.mjs): one attempt
// with one score, reported once at the set's end against the mastery
// score; its progress kept after every answer, so that the attempt
// launched again goes on at the next question with the score so far, the
// screen redrawn at once as the program draws it at that step; damaged
// progress named in the notice and the attempt started afresh.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { coursePlatform, platformState, practiceScored } from './course_host.mjs';
import { answer, answerKey, waitForGoOn, waitForQuestion } from './practice_support.mjs';
import { courseDirectory, referenceScreen, sharedBrowser, waitForScreen } from './support.mjs';

const browser = sharedBrowser();

const kVersions = [
  { version: '1.2', zip: 'schemes-scorm12.zip', raw: 'cmi.core.score.raw', set: 'LMSSetValue',
    location: (cmi) => cmi.core.lesson_location, resumed: (data) => ({ ...data, core: { entry: 'resume' } }),
    mastery: (score) => ({ 'cmi.student_data.mastery_score': String(score) }) },
  { version: '2004', zip: 'schemes-scorm2004.zip', raw: 'cmi.score.raw', set: 'SetValue',
    location: (cmi) => cmi.location, resumed: (data) => ({ ...data, entry: 'resume' }),
    mastery: (score) => ({ 'cmi.scaled_passing_score': String(score / 100) }) },
];

const packages = {};
const { openInPlatform } = coursePlatform(browser, () => {
  const root = mkdtempSync(path.join(tmpdir(), 'schemes-course-set-'));
  for (const { version, zip } of kVersions) {
    packages[version] = path.join(root, version);
    execFileSync('unzip', ['-q', path.join(courseDirectory, zip), '-d', packages[version]]);
  }
  return { root, folders: packages };
});

const kLaunch = 'set=12/1/5,18/1/7&practice=U&speed=6';
const first = answerKey(12, 1, 5).filter((side) => side.phase === 'U');
const second = answerKey(18, 1, 7).filter((side) => side.phase === 'U');

// Answers `sides` from the question numbered `from` on; those whose index
// `wrong` holds with a wrong slot, going on with Enter once that is told.
async function answerFrom(sco, sides, from, wrong = []) {
  for (const [i, side] of sides.entries()) {
    await waitForQuestion(sco, from + i);
    const slot = wrong.includes(i) ? (side.slot === '1' ? '2' : '1') : side.slot;
    await answer(sco, slot, side.direction, false);
    if (!wrong.includes(i)) continue;
    await waitForGoOn(sco);
    await sco.keyboard.press('Enter');
  }
}

const score = (sco) => sco.$eval('#practice-score', (output) => ({
  right: output.dataset.right, asked: output.dataset.asked, total: output.dataset.total,
}));
const waitForDone = (sco) => sco.waitForFunction(
  () => document.getElementById('practice-panel').dataset.state === 'done', { timeout: 30000 });
// The tracing steps drawn, as the timeline's range shows them once drawn.
const stepsDrawn = (sco) => sco.evaluate(() => new Promise((resolve) => requestAnimationFrame(
  () => requestAnimationFrame(() => resolve(Number(document.getElementById('timeline').max))))));
// The identifiers of the interactions the page wrote, in order.
const interactionIds = (state, kind) => state.calls
  .filter((call) => call[0] === kind.set && /^cmi\.interactions\.[0-9]+\.id$/.test(call[1])).map((call) => call[2]);
// How often the page wrote the score.
const scoreWrites = (state, kind) => state.calls.filter((call) => call[0] === kind.set && call[1] === kind.raw);

for (const kind of kVersions) {
  const { version } = kind;
  describe(`a set of two windings in the SCORM ${version} package`, () => {
    let saved;  // the platform's data of the attempt left half-way
    let steps;  // the tracing steps drawn then
    test('one score over both windings, reported once at the set\'s end, passed or failed against the mastery score',
         async () => {
      // 7 of 10 right at the first try: 70, failed against the default 80,
      // passed against 60.
      for (const [gives, result] of [[{}, 'failed'], [kind.mastery(60), 'passed']]) {
        const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', cmi: { launch_data: kLaunch }, gives });
        try {
          await answerFrom(sco, first, 1, [2]);
          await waitForDone(sco);
          assert.equal(scoreWrites(await platformState(host), kind).length, 0);
          await sco.keyboard.press('Enter');
          await answerFrom(sco, second, 5, [0, 5]);
          const state = await practiceScored(host, version, 70, result);
          assert.equal(scoreWrites(state, kind).length, 1);
          assert.deepEqual(problems, []);
        } finally {
          await host.close();
        }
      }
    });

    test('left half-way and launched again: the next question, the score so far, the screen at that step, ' +
         'the whole attempt\'s score at the end', async () => {
      {
        const { host, sco } = await openInPlatform({ version, launch: 'frame', cmi: { launch_data: kLaunch } });
        try {
          await answerFrom(sco, first, 1, [1]);
          await waitForDone(sco);
          await sco.keyboard.press('Enter');
          // Two of the second winding's six, one of them wrong.
          await answerFrom(sco, second.slice(0, 2), 5, [1]);
          await waitForQuestion(sco, 7);
          steps = await stepsDrawn(sco);
          const state = await platformState(host);
          saved = { launch_data: kLaunch, suspend_data: state.cmi.suspend_data };
          assert.equal(kind.location(state.cmi), '2:6');
          assert.ok(saved.suspend_data.length > 0);
        } finally {
          await host.close();
        }
      }
      const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', cmi: kind.resumed(saved) });
      try {
        await waitForQuestion(sco, 7);
        assert.deepEqual(await score(sco), { right: '4', asked: '6', total: '10' });
        assert.equal(await stepsDrawn(sco), steps);
        assert.equal(await waitForScreen(sco, referenceScreen('18\r1\r7\r', '--steps', String(steps))), 0);
        await answerFrom(sco, second.slice(2), 7);
        await waitForDone(sco);
        // 3 of 4 and 5 of 6 right at the first try: 80 of 100, passed.
        const state = await practiceScored(host, version, 80, 'passed');
        // The platform's report holds the answers of the first launch: this
        // one writes only its own, not the sides it drew again.
        assert.deepEqual(interactionIds(state, kind), [3, 4, 5, 6].map((side) => `urn:schemes:w2-18-1-7-U-side${side}`));
        assert.deepEqual(await sco.$$eval('#practice-phases li', (items) => items.map((item) => item.textContent)), [
          'Winding 1 (12/1/5), phase U: 3 of 4 right at the first try',
          'Winding 2 (18/1/7), phase U: 5 of 6 right at the first try',
        ]);
        assert.equal(await waitForScreen(sco, referenceScreen('18\r1\r7\r++++++')), 0);
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });

    test('launched again at the tracing\'s own pace, the sides answered before are redrawn at once', async () => {
      // One second a step: the sides of the 18-slot winding answered before
      // take a second for each of their steps at that pace.
      const cmi = kind.resumed({ ...saved, launch_data: kLaunch.replace('&speed=6', '') });
      const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', cmi });
      try {
        await waitForQuestion(sco, 7);
        // From the frame's first moment, loading the page too: less than
        // the steps' pauses alone would take.
        const took = await sco.evaluate(() => performance.now());
        assert.ok(took < steps * 1000, `${took} ms for ${steps} steps`);
        assert.equal(await stepsDrawn(sco), steps);
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });

    test('one winding without a set resumes too, its answers given before counted as given', async () => {
      // The first side right, the second answered slot 3 downwards (wrong).
      const cmi = kind.resumed({ launch_data: 'z=12&p=1&y1=5&practice=U&speed=6', suspend_data: 'sp1;U;12/1/5;+3d' });
      const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', cmi });
      try {
        await waitForQuestion(sco, 3);
        assert.deepEqual(await score(sco), { right: '1', asked: '2', total: '4' });
        await answerFrom(sco, first.slice(2), 3);
        await practiceScored(host, version, 75, 'failed');
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });

    test('damaged progress is named in the notice and the attempt starts afresh', async () => {
      const cmi = kind.resumed({ launch_data: kLaunch, suspend_data: 'sp1;U;12/1/5,18/1/7;++zz' });
      const { host, sco } = await openInPlatform({ version, launch: 'frame', cmi });
      try {
        await waitForQuestion(sco, 1);
        assert.match(await sco.$eval('#notice', (n) => n.textContent),
                     /progress the course platform saved for this attempt cannot be read: the practice starts afresh/);
        assert.deepEqual(await score(sco), { right: '0', asked: '0', total: '10' });
      } finally {
        await host.close();
      }
    });
  });
}
