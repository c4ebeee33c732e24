// A set of windings in the link (?set=Z/p'/y1,...&practice=...): the
// windings run one after another as one practice, each winding's result
// standing until Enter or Next winding; the score counts over the whole set
// from its first question, and the summary at its end is per winding and
// phase. The answers come from schemes-render's winding tables.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { answer, answerKey, waitForGoOn, waitForQuestion } from './practice_support.mjs';
import { pageUrl, referenceScreen, sharedBrowser, waitForScreen, withPage } from './support.mjs';

const browser = sharedBrowser();

const score = (page) => page.$eval('#practice-score', (output) => ({
  right: output.dataset.right, asked: output.dataset.asked, total: output.dataset.total,
}));
const text = (page, selector) => page.$eval(selector, (element) => element.textContent);
const summary = (page) => page.$$eval('#practice-phases li', (items) => items.map((item) => item.textContent));
const panelState = (page, state) => page.waitForFunction(
  (s) => document.getElementById('practice-panel').dataset.state === s, { timeout: 30000 }, state);

// Answers `sides` from the question numbered `first` on; those whose index
// `wrong` holds with a wrong slot, going on with Enter once that is told.
async function answerAll(page, sides, first, wrong = []) {
  for (const [i, side] of sides.entries()) {
    await waitForQuestion(page, first + i);
    if (!wrong.includes(i)) {
      await answer(page, side.slot, side.direction, false);
      continue;
    }
    await answer(page, side.slot === '1' ? '2' : '1', side.direction, false);
    await waitForGoOn(page);
    await page.keyboard.press('Enter');
  }
}

describe('a set of two windings with practice', () => {
  test('phase U of 12/1/5 and 18/1/7: the score over both, the result between them, Enter, the summary', async () => {
    const first = answerKey(12, 1, 5).filter((side) => side.phase === 'U');
    const second = answerKey(18, 1, 7).filter((side) => side.phase === 'U');
    assert.deepEqual([first.length, second.length], [4, 6]);
    await withPage(browser(), async (page) => {
      await waitForQuestion(page, 1);
      // From the first question on, the set's questions: 4 of the first
      // winding, 6 of the second, not yet run.
      assert.deepEqual(await score(page), { right: '0', asked: '0', total: '10' });
      assert.equal(await text(page, '#practice-next'), 'Winding 1 of 2: Z = 12, p\' = 1, y1 = 5.');
      await answerAll(page, first, 1, [2]);
      await panelState(page, 'done');
      assert.equal(await text(page, '#practice-result'),
                   'Winding 1 of 2 is done. Enter or Next winding goes on to the next.');
      assert.deepEqual(await summary(page), ['Phase U: 3 of 4 right at the first try']);
      assert.equal(await page.$eval('#practice-next-winding', (b) => b.hidden), false);
      assert.equal(await page.$eval('.practice-again', (div) => div.hidden), true);
      // The first winding's result stands: a key other than Enter changes
      // nothing on the screen.
      await page.focus('#screen');
      await page.keyboard.press('x');
      assert.equal(await waitForScreen(page, referenceScreen('12\r1\r5\r++++++')), 0);
      await page.keyboard.press('Enter');
      await waitForQuestion(page, 5);
      assert.equal(await text(page, '#practice-next'), 'Winding 2 of 2: Z = 18, p\' = 1, y1 = 7.');
      assert.deepEqual(await score(page), { right: '3', asked: '4', total: '10' });
      await answerAll(page, second, 5, [0, 5]);
      await panelState(page, 'done');
      assert.deepEqual(await score(page), { right: '7', asked: '10', total: '10' });
      assert.equal(await text(page, '#practice-result'), 'Done: 7 of 10 coil sides right at the first try.');
      assert.deepEqual(await summary(page), [
        'Winding 1 (12/1/5), phase U: 3 of 4 right at the first try',
        'Winding 2 (18/1/7), phase U: 4 of 6 right at the first try',
      ]);
      assert.equal(await page.$eval('#practice-next-winding', (b) => b.hidden), true);
      assert.equal(await page.$eval('.practice-again', (div) => div.hidden), false);
      // The review names the last winding's mistakes, whose steps its
      // timeline holds.
      assert.equal(await page.$$eval('#practice-review li', (items) => items.length), 2);
      assert.equal(await waitForScreen(page, referenceScreen('18\r1\r7\r++++++')), 0);
    }, { url: `${pageUrl}?set=12/1/5,18/1/7&practice=U&speed=6` });
  });

  test('all phases of 12/1/5 and 12/2/2: the total counted ahead is what the runs ask; Next winding; Try again runs the set again', async () => {
    const windings = [answerKey(12, 1, 5), answerKey(12, 2, 2)];
    await withPage(browser(), async (page) => {
      await waitForQuestion(page, 1);
      const total = windings[0].length + windings[1].length;
      assert.equal((await score(page)).total, String(total));
      await answerAll(page, windings[0], 1);
      await panelState(page, 'done');
      await page.click('#practice-next-winding');
      await waitForQuestion(page, windings[0].length + 1);
      await answerAll(page, windings[1], windings[0].length + 1);
      await panelState(page, 'done');
      assert.deepEqual(await score(page), { right: String(total), asked: String(total), total: String(total) });
      assert.deepEqual(await summary(page), ['U', 'V', 'W'].map((phase) =>
        `Winding 1 (12/1/5), phase ${phase}: 4 of 4 right at the first try`).concat(['U', 'V', 'W'].map((phase) =>
        `Winding 2 (12/2/2), phase ${phase}: 4 of 4 right at the first try`)));
      await page.click('#practice-try-again');
      await waitForQuestion(page, 1);
      assert.equal(await text(page, '#practice-next'), 'Winding 1 of 2: Z = 12, p\' = 1, y1 = 5.');
      assert.deepEqual(await score(page), { right: '0', asked: '0', total: String(total) });
    }, { url: `${pageUrl}?set=12/1/5,12/2/2&practice=1&speed=6` });
  });
});

test('a bad set is named in the notice and the page runs as without it', async () => {
  for (const set of ['24/2', '24/2/5', '24/2/5,abc/2/5', Array(11).fill('24/2/5').join(',')]) {
    await withPage(browser(), async (page) => {
      await page.waitForFunction(() => /set is not used/.test(document.getElementById('notice').textContent),
                                 { timeout: 30000 });
      assert.match(await text(page, '#notice'), /2 to 10 windings Z\/p'\/y1 separated by commas/);
      await waitForQuestion(page, 1);
      assert.equal((await score(page)).total, '8');
      assert.equal(await text(page, '#practice-next'), '');
    }, { url: `${pageUrl}?set=${encodeURIComponent(set)}&z=24&p=2&y1=5&practice=U&speed=6` });
  }
});
