// The print view: one A4 landscape sheet with the values, the screen in the
// light colours and the winding table, its slots and directions empty on
// the worksheet and filled in on the answer sheet; nothing else of the page.
// The worksheet's screen gives no answer away: the bare slot grid, or phase
// U traced as an example; the answer sheet's is the finished drawing.
// Printed as Chromium prints to PDF, in print media.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';

import {
  canvasScreen, differentPixels, moveTimeline, pageUrl, referenceScreen, renderPath, sharedBrowser, waitForScreen,
  withPage,
} from './support.mjs';

const browser = sharedBrowser();
const keys = '24\r2\r5\r++++++';

// The winding table as schemes-render writes it (its comment lines and
// header left out), phase by phase:
// { U: [[slot, '⊗' or '⊙'], ...], ... }.
function windingTable() {
  const csv = execFileSync(renderPath, ['--keys=24\\r2\\r5\\r', '--table', '-'], { encoding: 'utf8' });
  const phases = {};
  for (const line of csv.trim().split('\n').filter((l) => !l.startsWith('#')).slice(1)) {
    const [phase, , slot, direction] = line.split(',');
    (phases[phase] ??= []).push([slot, direction === 'up' ? '⊗' : '⊙']);
  }
  return phases;
}

// The PDF's pages and their sizes in points, read from its page objects.
function pdfPages(pdf) {
  const text = Buffer.from(pdf).toString('latin1');
  const pages = text.match(/\/Type\s*\/Page\b(?!s)/g) ?? [];
  const boxes = [...text.matchAll(/\/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]/g)]
    .map((match) => [Math.round(Number(match[1])), Math.round(Number(match[2]))]);
  return { count: pages.length, boxes };
}

// What the sheet shows in print media: the parts of the page that are
// displayed, the values line, and the table's cells by phase.
const sheet = (page) => page.evaluate(() => {
  const shown = [...document.body.children].filter((element) =>
    getComputedStyle(element).display !== 'none' && element.tagName !== 'SCRIPT').map((e) => e.id);
  const phases = {};
  for (const body of document.querySelectorAll('#print-tables tbody')) {
    const [slots, directions] = body.rows;
    const name = slots.cells[0].textContent;
    const slotCells = [...slots.cells].slice(2).map((cell) => cell.textContent);
    const directionCells = [...directions.cells].slice(1).map((cell) => cell.textContent);
    phases[name] = slotCells.map((slot, i) => [slot, directionCells[i]]);
  }
  const canvas = document.getElementById('print-screen');
  const box = canvas.getBoundingClientRect();
  return {
    shown, phases, values: document.getElementById('print-values').textContent,
    screenWidth: box.width,
  };
});


test('the worksheet and the answer sheet: one A4 landscape page each, the light screen, the table', async () => {
  const table = windingTable();
  const empty = Object.fromEntries(Object.entries(table).map(([phase, sides]) =>
    [phase, sides.map(() => ['', ''])]));
  // Each pixel a square of 4 x 4, in the light colours whatever the page
  // shows: the bare slot grid (no step traced), phase U traced (its 22
  // steps), and the finished drawing.
  const light = (...options) => referenceScreen(keys, '--palette', 'light', '--scale', '4', ...options);
  const screens = { grid: light('--steps', '0'), phaseU: light('--steps', '22'), finished: light() };
  await withPage(browser(), async (page) => {
    assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
    // The browser's print dialog is not opened here; Chromium's PDF is the print.
    await page.evaluate(() => {
      window.printed = 0;
      window.print = () => { window.printed += 1; };
    });
    await page.emulateMediaType('print');
    // [name, the button, phase U as an example, the timeline moved to, the cells, the screen]
    const cases = [
      ['worksheet', '#print-worksheet', false, null, empty, 'grid'],
      ['worksheet with phase U as an example', '#print-worksheet', true, null, empty, 'phaseU'],
      ['answer sheet', '#print-answers', true, null, table, 'finished'],
      // Ctrl+P (the browser's own print) gives the answer sheet, after a worksheet too.
      ['browser\'s print', null, false, null, table, 'finished'],
      // What the timeline shows changes neither sheet.
      ['worksheet, the timeline moved back', '#print-worksheet', false, 30, empty, 'grid'],
      ['answer sheet, the timeline moved back', '#print-answers', false, 30, table, 'finished'],
    ];
    let printed = 0;
    for (const [name, button, example, position, cells, screen] of cases) {
      await page.$eval('#print-example', (box, checked) => {
        box.checked = checked;
      }, example);
      if (position !== null) await moveTimeline(page, position);
      if (button) {
        await page.$eval(button, (element) => element.click());
        printed += 1;
        assert.equal(await page.evaluate(() => window.printed), printed, name);
      }
      const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: false });
      const pages = pdfPages(pdf);
      assert.equal(pages.count, 1, `${name}: pages`);
      // A4 landscape: 297 x 210 mm, 842 x 595 points.
      assert.deepEqual(pages.boxes, [[842, 595]], `${name}: page size`);
      const shown = await sheet(page);
      assert.deepEqual(shown.shown, ['print-sheet'], name);
      assert.equal(shown.values, 'Z = 24, p\' = 2, y1 = 5; pole pitch τ = 6, slots per pole and phase q = 2', name);
      assert.deepEqual(shown.phases, cells, name);
      assert.ok(shown.screenWidth > 600, `${name}: the screen is as large as the sheet allows`);
      assert.equal(differentPixels(await canvasScreen(page, 'print-screen'), screens[screen]), 0, name);
    }
    // The screen shown is the timeline's, as before the prints.
    await page.emulateMediaType('screen');
    assert.equal(await waitForScreen(page, referenceScreen('24\r2\r5\r', '--steps', '30')), 0);
  }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6` });
});
