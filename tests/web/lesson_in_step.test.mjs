// The caption and the winding table in step with the screen: after Step,
// Step back, a key of the timeline or a move of the timeline, the frame
// that shows the new position's screen also shows its caption, and the
// table shows the rows drawn up to it with the last marked as the current
// one. All three are read in the animation frame after the action (for a
// step drawn live, after the step is drawn), against what is written here
// by hand for 24 / 2 / 5 and the screens of schemes-render --steps N.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  differentPixels, referenceScreen, sharedBrowser, sleep, typeKeys, waitForTimelineEnd, withPage,
} from './support.mjs';

const kValues = '24\r2\r5\r';
const kFast = '++++++++';

const browser = sharedBrowser();

// The table's rows of 24 / 2 / 5 with the tracing step that draws each:
// every coil side in its slot, the buses between the pole pairs' coil
// groups, the terminals.
const side = (n, slot, up) => `${n} | ${slot} | ${up ? 'up (⊗)' : 'down (⊙)'}`;
const kBus = null;  // the bus row, whose words are not checked here
const kRows = [
  [1, 'U | terminal U1'], [1, side(1, 1, true)], [4, side(2, 6, false)], [7, side(3, 3, true)],
  [10, side(4, 8, false)], [11, kBus], [13, side(5, 20, true)], [16, side(6, 15, false)],
  [19, side(7, 18, true)], [22, side(8, 13, false)], [22, 'terminal U2'],
  [23, 'V | terminal V1'], [23, side(1, 9, true)], [26, side(2, 14, false)], [29, side(3, 11, true)],
  [32, side(4, 16, false)], [33, kBus], [35, side(5, 4, true)], [38, side(6, 23, false)],
  [41, side(7, 2, true)], [44, side(8, 21, false)], [44, 'terminal V2'],
  [45, 'W | terminal W1'], [45, side(1, 17, true)], [48, side(2, 22, false)], [51, side(3, 19, true)],
  [54, side(4, 24, false)], [55, kBus], [57, side(5, 12, true)], [60, side(6, 7, false)],
  [63, side(7, 10, true)], [66, side(8, 5, false)], [66, 'terminal W2'],
];

// What a step of phase U says of its coil side, where it draws one.
const kCoilSides = {
  1: 'U, step 1 of 22: coil side in slot 1, upwards (⊗); terminal U1',
  4: 'U, step 4 of 22: coil side in slot 6, downwards (⊙)',
  7: 'U, step 7 of 22: coil side in slot 3, upwards (⊗)',
  10: 'U, step 10 of 22: coil side in slot 8, downwards (⊙)',
  22: 'U, step 22 of 22: coil side in slot 13, downwards (⊙); terminal U2',
  23: 'V, step 1 of 22: coil side in slot 9, upwards (⊗); terminal V1',
  66: 'W, step 22 of 22: coil side in slot 5, downwards (⊙); terminal W2',
};

// In the page: the caption, the table's rows shown (their cells' texts), the
// one marked current (its place among them), and the canvas, base64.
function readShown() {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  }
  const rows = [...document.querySelectorAll('#winding-table tbody tr')]
    .filter((row) => !row.hidden && !row.parentElement.hidden);
  return {
    caption: document.getElementById('caption').textContent,
    rows: rows.map((row) => [...row.cells].map((cell) => cell.textContent).join(' | ')),
    current: [...document.querySelectorAll('#winding-table [aria-current]')]
      .map((row) => `${rows.indexOf(row)} ${row.getAttribute('aria-current')}`),
    screen: btoa(text),
  };
}

// Does `action` in the page and reads what the next frame shows.
async function frameAfter(page, action) {
  await page.evaluate(`window.readShown = ${readShown}`);
  const shown = await page.evaluate((what) => new Promise((resolve) => {
    const readNow = window.readShown;
    const range = document.getElementById('timeline');
    const screen = document.getElementById('screen');
    if (what.live) {
      // A step drawn live: the frame after the program has drawn it.
      const told = window.schemesPage.stepDrawn;
      window.schemesPage.stepDrawn = (step) => {
        told(step);
        window.schemesPage.stepDrawn = told;
        requestAnimationFrame(() => resolve(readNow()));
      };
      document.getElementById('step').click();
      return;
    }
    if (what.click) {
      document.querySelector(what.click).click();
    } else if (what.move !== undefined) {
      range.value = String(what.move);
      range.dispatchEvent(new Event('input', { bubbles: true }));
    } else {
      screen.dispatchEvent(new KeyboardEvent('keydown', {
        key: what.key, code: what.key, bubbles: true, cancelable: true,
      }));
    }
    requestAnimationFrame(() => resolve(readNow()));
  }), action);
  return { ...shown, screen: Buffer.from(shown.screen, 'base64') };
}

// What position `n` shows in the table: the rows drawn up to it, the last
// the current one.
function expectedRows(n) {
  return kRows.filter(([step]) => step <= n).map(([, text]) => text);
}

function assertRows(shown, n, what) {
  const rows = expectedRows(n);
  assert.equal(shown.rows.length, rows.length, `${what}: ${shown.rows.join(' / ')}`);
  rows.forEach((text, i) => { if (text !== kBus) assert.equal(shown.rows[i], text, what); });
  assert.deepEqual(shown.current, rows.length ? [`${rows.length - 1} step`] : [], what);
}

const review = (n) => `The screen as it stood after step ${n} of 66: `;

describe('in step with the screen', () => {
  test('the timeline, Step back, Step and the keys: caption, table and screen in one frame', async () => {
    await withPage(browser(), async (page) => {
      await page.evaluate(() => { document.getElementById('table-panel').open = true; });
      await typeKeys(page, kValues + kFast);
      await waitForTimelineEnd(page, 66);
      // [action, the position it shows, the caption's beginning, the whole caption]
      const cases = [
        [{ move: 4 }, 4, review(4), review(4) + kCoilSides[4]],
        [{ click: '#step-back' }, 3, `${review(3)}U, step 3 of 22: `],
        [{ click: '#step' }, 4, review(4), review(4) + kCoilSides[4]],
        [{ move: 10 }, 10, review(10), review(10) + kCoilSides[10]],
        [{ key: 'ArrowRight' }, 11, `${review(11)}U, step 11 of 22: `],
        [{ move: 23 }, 23, review(23), review(23) + kCoilSides[23]],
        [{ key: 'ArrowLeft' }, 22, review(22), review(22) + kCoilSides[22]],
        [{ key: 'PageUp' }, 21, `${review(21)}U, step 21 of 22: `],
        [{ key: 'Home' }, 0, '', 'The screen as it stood before the first tracing step: the slot grid.'],
        [{ key: 'PageDown' }, 1, review(1), review(1) + kCoilSides[1]],
        [{ key: 'End' }, 66, 'The screen as it stood after step 66 of 66: ',
          `The screen as it stood after step 66 of 66: ${kCoilSides[66]}`],
      ];
      for (const [action, n, start, whole] of cases) {
        const what = `${JSON.stringify(action)} to ${n}`;
        const shown = await frameAfter(page, action);
        const expected = n === 66 ? referenceScreen(kValues + kFast) : referenceScreen(kValues, '--steps', String(n));
        assert.equal(differentPixels(shown.screen, expected), 0, `${what}: the screen`);
        assert.ok(shown.caption.startsWith(start), `${what}: ${shown.caption}`);
        if (whole) assert.equal(shown.caption, whole, what);
        assertRows(shown, n, what);
      }
      assert.deepEqual(page.problems, []);
    });
  });

  test('a step drawn live is said in the frame that shows it', async () => {
    await withPage(browser(), async (page) => {
      await page.evaluate(() => { document.getElementById('table-panel').open = true; });
      await typeKeys(page, kValues);
      await waitForTimelineEnd(page, 1);
      await page.click('#pause');
      await sleep(300);
      let n = Number(await page.$eval('#timeline', (r) => r.max));
      assert.ok(n < 7, `paused at ${n}`);
      while (n < 7) {
        const shown = await frameAfter(page, { live: true });
        n += 1;
        const what = `the live step to ${n}`;
        assert.equal(differentPixels(shown.screen, referenceScreen(kValues, '--steps', String(n))), 0, what);
        assert.ok(shown.caption.startsWith(`U, step ${n} of 22: `), `${what}: ${shown.caption}`);
        if (kCoilSides[n]) assert.equal(shown.caption, kCoilSides[n], what);
        assertRows(shown, n, what);
      }
      assert.deepEqual(page.problems, []);
    });
  });
});
