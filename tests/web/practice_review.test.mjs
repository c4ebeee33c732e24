// After a practice, the review of its mistakes: each side answered wrongly,
// the answer given, the right one and the rule's sentence, written out
// here by hand from the winding (Z = 24, p' = 2, y1 = 5: τ = 6, q = 2,
// 4q = 8). Choosing one shows the step that draws the side, pixel for
// pixel schemes-render's, with a mark over the screen that is not part of
// it. A slot the winding has not is refused, not counted; New exercise
// writes the exercise into the address. axe-core finds nothing while an
// answer is told and with the review open, in English and Arabic.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { answer, answerKey, waitForGoOn, waitForQuestion } from './practice_support.mjs';
import {
  kWidth, pageUrl, referenceScreen, sharedBrowser, waitForScreen, withPage,
} from './support.mjs';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const browser = sharedBrowser();

async function assertAxeClean(page, state) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    const rules = {};
    for (const { ruleId } of window.axe.getRules()) rules[ruleId] = { enabled: true };
    const result = await window.axe.run(document, { rules, resultTypes: ['violations'] });
    return result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')}: ${n.failureSummary}`));
  });
  assert.deepEqual(found, [], state);
}

const panelState = (page) => page.$eval('#practice-panel', (panel) => panel.dataset.state);
const feedback = (page) => page.$$eval('#practice-feedback .sentence', (lines) => lines.map((l) => l.textContent));
const asked = (page) => page.$eval('#practice-score', (output) => output.dataset.asked);
const review = (page) => page.$$eval('#practice-review li', (items) => items.map((item) =>
  [item.querySelector('button').textContent, ...[...item.querySelectorAll('.sentence')].map((s) => s.textContent)]));

// Answers every question; those in `wrong` (by index) as it says, and goes
// on once told. Returns the step that draws each side answered wrongly.
async function practise(page, sides, wrong, atFirstTold = async () => {}) {
  const steps = new Map();
  for (const [i, side] of sides.entries()) {
    await waitForQuestion(page, i + 1);
    if (!wrong.has(i)) {
      await answer(page, side.slot, side.direction, false);
      continue;
    }
    // The side is drawn by the step after those drawn so far.
    steps.set(i, Number(await page.$eval('#timeline', (range) => range.max)) + 1);
    const [slot, direction] = wrong.get(i);
    await answer(page, slot, direction, false);
    await waitForGoOn(page);
    if (steps.size === 1) await atFirstTold();
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'done',
                             { timeout: 30000 });
  return steps;
}

const keys = '24\r2\r5\r++++++';

test('24 / 2 / 5 with three wrong answers: the review lists those three and shows each side', async () => {
  const sides = answerKey(24, 2, 5);
  const wrong = new Map([
    [1, ['7', 'down', [
      'Phase U, coil side 2 of 8',
      'You answered slot 7, downwards (⊙); it lies in slot 6, downwards (⊙).',
      'Over the end connection above the slots the coil goes on to its second side, y1 = 5 slots ' +
        'after its first in slot 1: slot 6.',
    ]]],
    [8, ['7', 'up', [
      'Phase V, coil side 1 of 8',
      'You answered slot 7, upwards (⊗); it lies in slot 9, upwards (⊗).',
      'Phase V begins 4q = 8 slots (240° electrical) after phase U, whose first coil side lies in ' +
        'slot 1: slot 9.',
    ]]],
    [13, ['23', 'up', [
      'Phase V, coil side 6 of 8',
      'You answered slot 23, upwards (⊗); it lies in slot 23, downwards (⊙).',
      'This pole pair is traced the other way: over the end connection above the slots the coil ' +
        'goes on to its other side, y1 = 5 slots back from slot 4: slot 23 (the count runs back ' +
        'past slot 1 to slot 24: the stator is round).',
    ]]],
  ]);
  await withPage(browser(), async (page) => {
    // Slots 99 and 0 are no slots of this winding: refused with the range,
    // not counted, the question still open.
    await waitForQuestion(page, 1);
    for (const slot of ['99', '0']) {
      await answer(page, slot, 'up', false);
      assert.deepEqual(await feedback(page), [`There is no slot ${slot}: the slots are 1 to 24.`]);
      assert.equal(await asked(page), '0');
      assert.equal(await panelState(page), 'asking');
    }
    const steps = await practise(page, sides, wrong, () => assertAxeClean(page, 'a wrong answer told'));
    assert.equal(await page.$eval('#practice-result', (p) => p.textContent),
                 'Done: 21 of 24 coil sides right at the first try.');
    assert.deepEqual(await review(page), [...wrong.values()].map(([, , entry]) => entry));
    await assertAxeClean(page, 'the review open');

    // Each entry shows the step that draws its side, the screen as
    // schemes-render draws it, the side marked over the screen.
    const mark = () => page.$eval('#side-mark', (element) => {
      const canvas = document.getElementById('screen').getBoundingClientRect();
      const r = element.getBoundingClientRect();
      return element.hidden ? null : [r.left - canvas.left, r.right - canvas.left].map((x) => x * 640 / canvas.width);
    });
    for (const [n, i] of [[3, 13], [1, 1]]) {
      await page.click(`#practice-review li:nth-child(${n}) button`);
      const step = steps.get(i);
      assert.equal(await page.$eval('#timeline', (range) => Number(range.value)), step);
      const screen = referenceScreen(keys, '--steps', String(step));
      assert.equal(await waitForScreen(page, screen), 0, `the screen after step ${step}`);
      // The side is a vertical line: the column in which the step changes
      // most pixels lies under the mark, which is not much wider.
      const before = referenceScreen(keys, '--steps', String(step - 1));
      const changed = new Array(kWidth).fill(0);
      for (let p = 0; p < screen.length; p += 4) {
        if (screen.readUInt32LE(p) !== before.readUInt32LE(p)) changed[(p / 4) % kWidth] += 1;
      }
      const column = changed.indexOf(Math.max(...changed));
      assert.ok(changed[column] > 0);
      const [markLeft, markRight] = await mark();
      assert.ok(markLeft <= column && column + 1 <= markRight && markRight - markLeft < 40,
                `the mark ${markLeft} to ${markRight}, the side drawn in column ${column}`);
      // The timeline moves on: the mark goes.
      await page.click('#step');
      await page.waitForFunction((s) => Number(document.getElementById('timeline').value) === s + 1,
                                 { timeout: 30000 }, step);
      assert.equal(await mark(), null);
    }

    // New exercise: another winding, and the address says which; Back
    // gives the one before.
    const search = () => page.evaluate(() => Object.fromEntries(
      ['z', 'p', 'y1', 'practice'].map((name) => [name, new URLSearchParams(location.search).get(name)])));
    await page.click('#practice-new-exercise');
    await page.waitForFunction(() => new URLSearchParams(location.search).get('z') !== '24' ||
      new URLSearchParams(location.search).get('y1') !== '5', { timeout: 30000 });
    await waitForQuestion(page, 1);
    const drawn = await page.$eval('#screen', (canvas) =>
      canvas.getAttribute('aria-label').match(/Z = ([\d.]+), p' = ([\d.]+), y1 = ([\d.]+)/).slice(1));
    assert.deepEqual(await search(), { z: drawn[0], p: drawn[1], y1: drawn[2], practice: '1' });
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => new URLSearchParams(location.search).get('z') === '24', { timeout: 30000 });
    assert.deepEqual(await search(), { z: '24', p: '2', y1: '5', practice: '1' });
    await page.waitForFunction(() => /Z = 24, p' = 2, y1 = 5\b/.test(
      document.getElementById('screen').getAttribute('aria-label')), { timeout: 30000 });
    await waitForQuestion(page, 1);
  }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6&practice=1` });
});

test('in Arabic: axe-core finds nothing while an answer is told and with the review open', async () => {
  const sides = answerKey(24, 2, 5).filter((side) => side.phase === 'U');
  await withPage(browser(), async (page) => {
    await practise(page, sides, new Map([[1, ['7', 'down']]]),
                   () => assertAxeClean(page, 'Arabic: a wrong answer told'));
    assert.equal((await review(page)).length, 1);
    await assertAxeClean(page, 'Arabic: the review open');
  }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6&practice=U&lang=ar` });
});
