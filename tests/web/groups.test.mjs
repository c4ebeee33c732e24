// How each phase's coil groups are joined: alternate (the program's own
// drawing, the default) or aiding (every group traced the same way, so that
// their EMFs add), chosen by ?groups= or, for the next run, by the Coil
// groups control. An aiding run ends on schemes-render --groups aiding's
// picture, its table and its practice's reasons follow the aiding trace,
// and the winding table's panel gives each phase's winding factor once the
// phase is drawn. The reasons are written out here by hand from the
// winding (Z = 24, p' = 2, y1 = 5: Z/p' = 12, 4q = 8; aiding, phase U runs
// 1, 6, 3, 8 and then 13, 18, 15, 20).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, test } from 'node:test';

import { answer, answerKey, waitForGoOn, waitForQuestion } from './practice_support.mjs';
import {
  differentPixels, endRun, moveTimeline, pageUrl, referenceScreen, renderPath, servePage, sharedBrowser,
  waitForScreen, waitForState, withPage,
} from './support.mjs';

const browser = sharedBrowser();
const kKeys = '24\r2\r5\r++++++';
const kQuery = 'z=24&p=2&y1=5&speed=6';

// The coil sides as schemes-render --table writes them, without its comment
// lines and header.
function renderedSides(...options) {
  const csv = execFileSync(renderPath, ['--keys=24\\r2\\r5\\r', '--table', '-', ...options], { encoding: 'utf8' });
  return csv.trim().split('\n').filter((line) => !line.startsWith('#')).slice(1);
}

async function openTable(page) {
  await page.$eval('#table-panel', (panel) => { panel.open = true; });
  await page.waitForFunction(() => /terminal W2/.test(document.getElementById('winding-table').textContent),
                             { timeout: 30000 });
}

// The page's table as schemes-render's lines.
const tableSides = (page) => page.$eval('#winding-table', (table) =>
  [...table.tBodies].flatMap((body) => {
    const phase = body.rows[0].cells[0].textContent;
    return [...body.rows].filter((row) => row.cells.length === 3).map((row) => {
      const [side, slot, direction] = [...row.cells].map((c) => c.textContent);
      return `${phase},${side},${slot},${direction.startsWith('up') ? 'up' : 'down'}`;
    });
  }));

// The winding factors under the table, U, V, W: [data-winding-factor, the
// text shown], null and '' for a phase not shown; null for the whole when
// the table of them is hidden.
const factors = (page) => page.$eval('#winding-factors', (table) => (table.hidden ? null :
  [...table.tBodies[0].rows[0].cells].map((cell) => [cell.dataset.windingFactor ?? null, cell.textContent])));

const notice = (page) => page.$eval('#notice', (element) => element.textContent);
const kNextRun = 'The coil groups are joined as chosen from the next run on: Restart, or Run again once this ' +
  'one has ended.';

test('?groups=aiding: schemes-render --groups aiding\'s picture and table, the winding factors, the caption', async () => {
  const aiding = referenceScreen(kKeys, '--groups', 'aiding');
  // The two drawings differ, so that the comparison tells them apart.
  assert.ok(differentPixels(aiding, referenceScreen(kKeys)) > 1000);
  await withPage(browser(), async (page) => {
    assert.equal(await page.$eval('#groups', (select) => select.value), 'aiding');
    assert.equal(await waitForScreen(page, aiding), 0);
    assert.equal(await notice(page), '');
    await openTable(page);
    assert.deepEqual(await tableSides(page), renderedSides('--groups', 'aiding'));
    assert.equal(await page.$eval('#winding-factors caption', (c) => c.textContent),
                 'Winding factor of the fundamental');
    assert.deepEqual(await factors(page), [['0.837', '0.837'], ['0.837', '0.837'], ['0.837', '0.837']]);
    // In the page's number format.
    await page.select('#language', 'de');
    assert.deepEqual(await factors(page), [['0.837', '0,837'], ['0.837', '0,837'], ['0.837', '0,837']]);
    await page.select('#language', 'en');
    // A phase's value stands once the phase is drawn (U's last step is
    // step 22 of 66), and follows the timeline as the table's rows do.
    const rows = [
      [21, null],
      [22, [['0.837', '0.837'], [null, ''], [null, '']]],
      [44, [['0.837', '0.837'], ['0.837', '0.837'], [null, '']]],
      [0, null],
      [66, [['0.837', '0.837'], ['0.837', '0.837'], ['0.837', '0.837']]],
    ];
    for (const [position, expected] of rows) {
      await moveTimeline(page, position);
      assert.deepEqual(await factors(page), expected, `position ${position}`);
    }
    // The connection between U's groups, as the caption says it: from the
    // end of the first group (slot 8) to the start of the second (slot 13).
    const connections = [];
    for (let position = 1; position <= 22; position += 1) {
      await moveTimeline(page, position);
      const caption = await page.$eval('#caption', (p) => p.textContent);
      if (caption.includes('coil groups')) connections.push(caption.replace(/^.*: U, step \d+ of 22: /, ''));
    }
    assert.ok(connections.length > 0);
    for (const sentence of connections) {
      assert.equal(sentence, 'connection between coil groups from slot 8 to slot 13, to the next pole pair');
    }
    // The answer sheet names the connection and gives the aiding run's sides.
    await page.evaluate(() => { window.print = () => {}; });
    await page.$eval('#print-answers', (button) => button.click());
    assert.equal(await page.$eval('#print-groups', (p) => p.textContent), 'Coil groups: Aiding (their EMFs add)');
    const printedU = await page.$eval('#print-tables tbody', (body) =>
      [...body.rows[0].cells].slice(2).map((cell, i) => `${cell.textContent} ${body.rows[1].cells[i + 1].textContent}`));
    assert.deepEqual(printedU, ['1 ⊗', '6 ⊙', '3 ⊗', '8 ⊙', '13 ⊗', '18 ⊙', '15 ⊗', '20 ⊙']);
  }, { url: `${pageUrl}?${kQuery}&groups=aiding` });
});

test('the Coil groups control: for the next run, by Run again and Restart; Copy link carries the run\'s', async () => {
  const alternate = referenceScreen(kKeys);
  const aiding = referenceScreen(kKeys, '--groups', 'aiding');
  const server = await servePage();
  try {
    const context = browser().defaultBrowserContext();
    await context.overridePermissions(new URL(server.url).origin,
                                      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await withPage(browser(), async (page) => {
      const copied = async () => {
        await page.evaluate(() => { document.getElementById('notice').textContent = ''; });
        await page.click('#copy-link');
        await page.waitForFunction(() => /^Link copied: /.test(document.getElementById('notice').textContent));
        return page.evaluate(() => navigator.clipboard.readText());
      };
      assert.deepEqual(await page.$$eval('#groups option', (options) => options.map((o) => [o.value, o.textContent])), [
        ['alternate', 'Alternate (the program\'s drawing)'], ['aiding', 'Aiding (their EMFs add)'],
      ]);
      assert.equal(await page.$eval('label[for="groups"]', (label) => label.textContent), 'Coil groups');
      assert.equal(await page.$eval('#groups', (select) => select.value), 'alternate');
      // It stands in the winding table's panel, beside the winding factors.
      await page.click('#table-panel summary');
      assert.ok(await page.$eval('#groups', (select) => select.getClientRects().length > 0));
      // Chosen during a run, it leaves the run as it began, and the notice
      // says when it takes effect; chosen back, the notice is gone.
      await page.select('#groups', 'aiding');
      assert.equal(await notice(page), kNextRun);
      await page.select('#groups', 'alternate');
      assert.equal(await notice(page), '');
      await page.select('#groups', 'aiding');
      assert.equal(await waitForScreen(page, alternate), 0);
      await openTable(page);
      assert.deepEqual(await factors(page), [['0.000', '0.000'], ['0.000', '0.000'], ['0.000', '0.000']]);
      assert.equal(await copied(), `${server.url}?${kQuery}&palette=standard&groups=alternate`);
      await page.focus('#screen');
      await endRun(page);
      await page.click('#run-again');
      await waitForState(page, 'running');
      assert.doesNotMatch(await notice(page), /next run/);
      assert.equal(await waitForScreen(page, aiding), 0);
      await openTable(page);
      assert.deepEqual(await tableSides(page), renderedSides('--groups', 'aiding'));
      assert.deepEqual(await factors(page), [['0.837', '0.837'], ['0.837', '0.837'], ['0.837', '0.837']]);
      assert.equal(await copied(), `${server.url}?${kQuery}&palette=standard&groups=aiding`);
      // Back to the program's own drawing, by Restart.
      await page.select('#groups', 'alternate');
      assert.match(await notice(page), /next run/);
      await page.click('#restart');
      await page.waitForFunction(() => document.getElementById('winding-factors').hidden, { timeout: 30000 });
      assert.doesNotMatch(await notice(page), /next run/);
      assert.equal(await waitForScreen(page, alternate), 0);
      await openTable(page);
      assert.deepEqual(await tableSides(page), renderedSides());
      assert.deepEqual(await factors(page), [['0.000', '0.000'], ['0.000', '0.000'], ['0.000', '0.000']]);
      assert.equal(await copied(), `${server.url}?${kQuery}&palette=standard&groups=alternate`);
    }, { url: `${server.url}?${kQuery}&lang=en` });
  } finally {
    await server.close();
  }
});

describe('a bad groups value in the link', () => {
  for (const value of ['ayding', 'Aiding', '']) {
    test(`?groups=${value}: named in the notice, the program's own drawing`, async () => {
      await withPage(browser(), async (page) => {
        assert.equal(await notice(page),
                     'The link\'s coil groups are not used: they must be alternate or aiding.');
        assert.equal(await page.$eval('#groups', (select) => select.value), 'alternate');
        assert.equal(await waitForScreen(page, referenceScreen(kKeys)), 0);
      }, { url: `${pageUrl}?${kQuery}&groups=${value}` });
    });
  }
});

// Each coil side of an aiding run answered with the wrong direction: the
// side told is the one drawn, and its reason places it there.
test('Your turn with aiding groups: every reason leads to the side drawn; some written out by hand', async () => {
  const sides = answerKey(24, 2, 5, '--groups', 'aiding');
  const pitch = (from, target) => 'Over the end connection above the slots the coil goes on to its second side, ' +
    `y1 = 5 slots after its first in slot ${from}: ${target}.`;
  const nextGroup = (from, target) => 'The connection between coil groups runs from the end of this group to the ' +
    'start of the next pole pair\'s group, which is traced the same way: Z/p\' = 12 slots after this group\'s ' +
    `first coil side in slot ${from}: ${target}.`;
  const round = (slot) => `slot ${slot} (the count runs on past slot 24 to slot 1: the stator is round)`;
  // [side (0 ..), its reason]
  const byHand = new Map([
    [4, nextGroup(1, 'slot 13')],
    [5, pitch(13, 'slot 18')],
    [6, 'Under the end connection below the slots the next coil of the group begins, 2 slots after the ' +
        'previous coil\'s first side in slot 13: slot 15.'],
    [8, 'Phase V begins 4q = 8 slots (240° electrical) after phase U, whose first coil side lies in slot 1: ' +
        'slot 9.'],
    [12, nextGroup(9, 'slot 21')],
    [13, pitch(21, round(2))],
    [20, nextGroup(17, round(5))],
  ]);
  await withPage(browser(), async (page) => {
    for (const [i, side] of sides.entries()) {
      await waitForQuestion(page, i + 1);
      const up = side.direction === 'up';
      await answer(page, side.slot, up ? 'down' : 'up', i % 2 === 1);
      await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'told',
                                 { timeout: 30000 });
      const told = await page.$$eval('#practice-feedback .sentence', (lines) => lines.map((l) => l.textContent));
      assert.equal(told[0], `Not right: this coil side lies in slot ${side.slot} and runs ` +
                            `${up ? 'upwards (⊗)' : 'downwards (⊙)'}.`, `side ${i}`);
      const reason = told[1];
      assert.equal(reason.match(/: slot (\d+)(?: \([^)]*\))?\.$/)?.[1], side.slot, `side ${i}: ${reason}`);
      assert.doesNotMatch(reason, /the other way|back from/, `side ${i}`);
      if (byHand.has(i)) assert.equal(reason, byHand.get(i), `side ${i}`);
      await waitForGoOn(page);
      await page.click('#practice-go-on');
    }
    await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'done',
                               { timeout: 30000 });
    assert.equal(await waitForScreen(page, referenceScreen(kKeys, '--groups', 'aiding')), 0);
  }, { url: `${pageUrl}?${kQuery}&practice=1&groups=aiding` });
});
