// The winding table under the screen: each phase's coil sides in tracing
// order, from terminal to terminal, growing while the program draws.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';

import { endRun, renderPath, sharedBrowser, typeKeys, waitForState, withPage } from './support.mjs';

const kFast = '++++++++';

const browser = sharedBrowser();

// The table's body as lines of its cells' texts.
const tableRows = (page) => page.$eval('#winding-table', (table) =>
  [...table.tBodies].flatMap((body) => [...body.rows].map((row) =>
    [...row.cells].map((cell) => cell.textContent).join(' | '))));

const phaseDone = (page, terminal) => page.waitForFunction(
  (t) => document.getElementById('winding-table').textContent.includes(t), { timeout: 30000 }, terminal);

// Opened with the mouse; the keyboard then goes back to the program.
async function openTable(page) {
  await page.click('#table-panel summary');
  await page.focus('#screen');
}

test('24 / 2 / 5 in full, with its headings, collapsed until opened', async () => {
  await withPage(browser(), async (page) => {
    await typeKeys(page, `24\r2\r5\r${kFast}`);
    await page.waitForFunction(() => /all three/.test(document.getElementById('screen').getAttribute('aria-label')),
                               { timeout: 30000 });
    assert.equal(await page.$eval('#table-panel', (d) => d.open), false);
    await page.focus('#table-panel summary');
    await page.keyboard.press('Enter');
    await phaseDone(page, 'terminal W2');
    const side = (n, slot, up) => `${n} | ${slot} | ${up ? 'up (⊗)' : 'down (⊙)'}`;
    const phase = (name, slots) => [
      `${name} | terminal ${name}1`,
      side(1, slots[0], true), side(2, slots[1], false), side(3, slots[2], true), side(4, slots[3], false),
      'connection between coil groups, to the next pole pair',
      side(5, slots[4], true), side(6, slots[5], false), side(7, slots[6], true), side(8, slots[7], false),
      `terminal ${name}2`,
    ];
    assert.deepEqual(await tableRows(page), [
      ...phase('U', [1, 6, 3, 8, 20, 15, 18, 13]),
      ...phase('V', [9, 14, 11, 16, 4, 23, 2, 21]),
      ...phase('W', [17, 22, 19, 24, 12, 7, 10, 5]),
    ]);
    const structure = await page.$eval('#winding-table', (table) => ({
      caption: table.caption.textContent,
      columns: [...table.tHead.rows[0].cells].map((c) => `${c.tagName} ${c.scope} ${c.textContent}`),
      groups: [...table.tBodies].map((b) => `${b.rows[0].cells[0].tagName} ${b.rows[0].cells[0].scope} ` +
                                              `${b.rows[0].cells[0].rowSpan} ${b.rows.length}`),
    }));
    assert.deepEqual(structure, {
      caption: 'The coil sides of each phase in tracing order, from terminal to terminal',
      columns: ['TH col Phase', 'TH col Side', 'TH col Slot', 'TH col Direction'],
      groups: ['TH rowgroup 11 11', 'TH rowgroup 11 11', 'TH rowgroup 11 11'],
    });
  });
});

test('it grows during the run and starts again with the next run', async () => {
  await withPage(browser(), async (page) => {
    await openTable(page);
    await typeKeys(page, '24\r2\r5\r');
    // The fourth step, the second coil side, after about four seconds.
    await page.waitForFunction(() => document.querySelectorAll('#winding-table tbody tr').length === 3,
                               { timeout: 15000, polling: 20 });
    const rows = await tableRows(page);
    assert.deepEqual(rows.slice(0, 3), ['U | terminal U1', '1 | 1 | up (⊗)', '2 | 6 | down (⊙)']);
    assert.ok(rows.length <= 4, rows.join('\n'));
    await typeKeys(page, kFast);
    await phaseDone(page, 'terminal W2');
    await endRun(page);
    await page.click('#run-again');
    await waitForState(page, 'running');
    assert.deepEqual(await tableRows(page), []);
  });
});

// The coil sides as schemes-render --table writes them for the same keys
// (with --table alone it writes no picture), without its comment lines and
// header.
function renderedTable(keys) {
  const escaped = keys.replaceAll('\r', '\\r');
  const csv = execFileSync(renderPath, [`--keys=${escaped}`, '--table', '-']).toString();
  return csv.trim().split('\n').filter((line) => !line.startsWith('#')).slice(1);
}

for (const [z, p, y1] of [['36', '2', '7'], ['25', '2', '5']]) {
  test(`${z} / ${p} / ${y1}: the same coil sides as schemes-render --table`, async () => {
    await withPage(browser(), async (page) => {
      const keys = `${z}\r${p}\r${y1}\r`;
      await openTable(page);
      await typeKeys(page, keys + kFast);
      await phaseDone(page, 'terminal W2');
      const sides = await page.$eval('#winding-table', (table) =>
        [...table.tBodies].flatMap((body) => {
          const phase = body.rows[0].cells[0].textContent;
          return [...body.rows].filter((row) => row.cells.length === 3).map((row) => {
            const [side, slot, direction] = [...row.cells].map((c) => c.textContent);
            return `${phase},${side},${slot},${direction.startsWith('up') ? 'up' : 'down'}`;
          });
        }));
      const expected = renderedTable(keys);
      assert.ok(expected.length > 20);
      assert.deepEqual(sides, expected);
    });
  });
}
