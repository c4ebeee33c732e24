// The teacher's view of a practice: at its end, right and wrong by rule of
// the tracing, per winding, in the practice panel and on the printed answer
// sheet (not on the worksheet). Written out here by hand for 24 / 2 / 5
// (τ = 6, 4q = 8, the groups alternate). Its 24 sides, by the rule that
// places each: phase U begins in slot 1; phase V and W 8 slots after the
// phase before (9, 17); the coil pitch gives U 6, 8, 15, 13, V 14, 16,
// W 22, 24, 7, 5; the next coil of the group U 3, 18, V 11, 2, W 19, 10;
// the next pole pair U 20; and the count runs round the stator for V 4
// (16 + 12), 23 (4 - 5), 21 (2 - 5) and W 12 (24 + 12).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { answerQuestions } from './course_host.mjs';
import { answerKey } from './practice_support.mjs';
import { pageUrl, sharedBrowser, withPage } from './support.mjs';

const browser = sharedBrowser();

// A table's caption and its rows of cells, as text.
const tables = (page, selector) => page.$$eval(`${selector} table`, (all) => all.map((table) => [
  table.caption.textContent, ...[...table.rows].map((row) => [...row.cells].map((cell) => cell.textContent)),
]));

test('24 / 2 / 5 with five wrong answers: right and wrong by rule in the panel and on the answer sheet',
     async () => {
  await withPage(browser(), async (page) => {
    assert.equal(await page.$eval('#practice-rules', (element) => element.hidden), true);
    // Wrong: U's 2nd side (coil pitch), U's 5th (next pole pair), V's 1st
    // (phase shift), V's 6th and W's 5th (the count runs round).
    await answerQuestions(page, answerKey(24, 2, 5), [1, 4, 8, 13, 20]);
    await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'done',
                               { timeout: 30000 });
    assert.equal(await page.$eval('#practice-rules', (element) => element.hidden), false);
    assert.equal(await page.$eval('#practice-rules h3', (element) => element.textContent), 'Right and wrong by rule');
    assert.deepEqual(await tables(page, '#practice-rules'), [[
      'Winding 1: Z = 24, p\' = 2, y1 = 5',
      ['Rule of the tracing', 'Right', 'Wrong'],
      ['Start of phase U', '1', '0'],
      ['Shift from the phase before', '1', '1'],
      ['Coil pitch y1', '9', '1'],
      ['Next coil of the group', '6', '0'],
      ['Next pole pair', '0', '1'],
      ['Count past slot Z or slot 1', '2', '2'],
    ]]);

    // In another language the same counts, in its own words.
    await page.select('#language', 'de');
    await page.waitForFunction(() => document.querySelector('#practice-rules caption').textContent.startsWith('W') &&
      document.querySelector('#practice-rules caption').textContent !== 'Winding 1: Z = 24, p\' = 2, y1 = 5');
    assert.deepEqual((await tables(page, '#practice-rules'))[0].slice(0, 3), [
      'Wicklung 1: Z = 24, p\' = 2, y1 = 5', ['Regel des Zeichnens', 'Richtig', 'Falsch'],
      ['Beginn von Strang U', '1', '0'],
    ]);
    await page.select('#language', 'en');
    await page.waitForFunction(() => document.querySelector('#practice-rules caption').textContent.startsWith('Winding'));

    // The answer sheet ends with it, a rule a column, and stays one page;
    // the worksheet has none of it.
    await page.evaluate(() => {
      window.print = () => {};
    });
    await page.emulateMediaType('print');
    await page.$eval('#print-answers', (button) => button.click());
    assert.deepEqual(await tables(page, '#print-rules'), [[
      'Winding 1: Z = 24, p\' = 2, y1 = 5',
      ['Rule of the tracing', 'Start of phase U', 'Shift from the phase before', 'Coil pitch y1',
       'Next coil of the group', 'Next pole pair', 'Count past slot Z or slot 1'],
      ['Right', '1', '1', '9', '6', '0', '2'],
      ['Wrong', '0', '1', '1', '0', '1', '2'],
    ]]);
    assert.equal(await page.$eval('#print-rules', (element) => getComputedStyle(element).display !== 'none'), true);
    const pdf = Buffer.from(await page.pdf({ preferCSSPageSize: true, printBackground: false })).toString('latin1');
    assert.equal((pdf.match(/\/Type\s*\/Page\b(?!s)/g) ?? []).length, 1, 'the answer sheet is one page');
    await page.$eval('#print-worksheet', (button) => button.click());
    assert.deepEqual(await page.$eval('#print-rules', (element) => [element.hidden, element.children.length]),
                     [true, 0]);

    // A new run starts without it.
    await page.emulateMediaType('screen');
    await page.$eval('#practice-try-again', (button) => button.click());
    await page.waitForFunction(() => document.getElementById('practice-rules').hidden, { timeout: 30000 });
  }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6&practice=1` });
});
