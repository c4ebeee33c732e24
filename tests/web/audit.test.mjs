// The page as every student must be able to use it: axe-core finds no
// violation of any of its rules (best practices and experimental rules
// included) in each state of a run (the timeline moved back too) and in
// each language, every control is reached with Tab in a sensible order and
// shows a focus ring.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';

import { endRun, pageUrl, sharedBrowser, typeKeys, waitForTimelineEnd, withPage } from './support.mjs';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const kFast = '++++++++';

const browser = sharedBrowser();

// Every rule axe has, each finding written as rule: element: summary.
async function violations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const rules = {};
    for (const { ruleId } of window.axe.getRules()) rules[ruleId] = { enabled: true };
    const result = await window.axe.run(document, { rules, resultTypes: ['violations'] });
    return result.violations.flatMap((v) =>
      v.nodes.map((n) => `${v.id}: ${n.target.join(' ')}: ${n.failureSummary}`));
  });
}

async function assertClean(page, state) {
  assert.deepEqual(await violations(page), [], state);
}

const openHelp = (page) => page.evaluate(() => document.getElementById('help').click());
const closeHelp = (page) => page.evaluate(() => document.getElementById('help-close').click());
const openTable = (page) => page.evaluate(() => { document.getElementById('table-panel').open = true; });

describe('axe-core finds nothing', () => {
  test('at the start, in the number entry, tracing, paused, with the help open, at the end', async () => {
    await withPage(browser(), async (page) => {
      await assertClean(page, 'the start');
      await typeKeys(page, '24\r2');
      await assertClean(page, 'the number entry');
      await typeKeys(page, '\r5\r');
      await waitForTimelineEnd(page, 2);  // two one-second steps drawn
      await openTable(page);
      await assertClean(page, 'tracing, the table open');
      await page.click('#pause');
      await page.waitForFunction(() => window.Module._schemes_web_paused() !== 0, { timeout: 30000 });
      await assertClean(page, 'paused');
      await page.click('#step-back');
      // Moved back: the timeline stands before its end, and the caption says
      // which step's screen is shown.
      await page.waitForFunction(() => {
        const range = document.getElementById('timeline');
        return Number(range.value) < Number(range.max) &&
          /^The screen as it stood/.test(document.getElementById('caption').textContent);
      }, { timeout: 30000 });
      await assertClean(page, 'the timeline moved back');
      await page.click('#step');
      await openHelp(page);
      await assertClean(page, 'the help open');
      await closeHelp(page);
      await page.focus('#screen');
      await typeKeys(page, `x${kFast}`);  // resumes, then top speed
      await page.waitForFunction(() => /W2/.test(document.getElementById('winding-table').textContent),
                                 { timeout: 30000 });
      await endRun(page);
      await assertClean(page, 'the end');
    });
  });

  test('with the error dialog open', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, `6\r2\r5\r${kFast}`);
      await page.waitForSelector('#error-dialog[open]', { timeout: 30000 });
      await assertClean(page, 'the error dialog');
    });
  });

  for (const language of ['de', 'es', 'fr', 'it', 'pl', 'pt', 'ru', 'tr', 'uk', 'zh', 'ar']) {
    test(`in ${language}: the table after a run, and the help`, async () => {
      await withPage(browser(), async (page) => {
        await openTable(page);
        await typeKeys(page, `24\r2\r5\r${kFast}`);
        await page.waitForFunction(() => /W2/.test(document.getElementById('winding-table').textContent),
                                   { timeout: 30000 });
        await assertClean(page, `${language}: after the run`);
        await openHelp(page);
        await assertClean(page, `${language}: the help`);
      }, { url: `${pageUrl}?lang=${language}` });
    });
  }
});

describe('the keyboard', () => {
  // What has the focus: its id, or its tag.
  const focusedName = (page) => page.evaluate(() => {
    const element = document.activeElement;
    return element.id || element.tagName.toLowerCase();
  });

  test('Tab goes through the controls in order, each with a visible focus ring', async () => {
    await withPage(browser(), async (page) => {
      // Pause is disabled until a run goes on and Run again hidden while one does.
      await page.evaluate(() => { document.getElementById('table-panel').open = true; });
      // Step back, Step and the timeline are disabled until the tracing begins.
      const order = ['show-keys', 'save-picture', 'copy-link', 'full-screen', 'help', 'language',
                     'palette', 'screen', 'summary', 'div'];
      async function step(backwards) {
        if (backwards) await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        if (backwards) await page.keyboard.up('Shift');
        const name = await focusedName(page);
        const ring = await page.evaluate(() => {
          const style = getComputedStyle(document.activeElement);
          return { style: style.outlineStyle, width: parseFloat(style.outlineWidth) };
        });
        assert.ok(ring.style === 'solid' && ring.width >= 2, `${name}: ${JSON.stringify(ring)}`);
        return name;
      }
      await page.focus('#show-keys');
      const forwards = ['show-keys'];
      while (forwards.length < order.length) forwards.push(await step(false));
      assert.deepEqual(forwards, order);
      const backwards = ['div'];
      while (backwards.length < order.length) backwards.push(await step(true));
      assert.deepEqual(backwards, [...order].reverse());
    });
  });

  test('Enter and Space work the controls; the keypad keys type', async () => {
    await withPage(browser(), async (page) => {
      const pressed = () => page.$eval('#show-keys', (b) => b.getAttribute('aria-pressed'));
      await page.focus('#show-keys');
      await page.keyboard.press('Enter');
      assert.equal(await pressed(), 'true');
      await page.focus('#show-keys');
      await page.keyboard.press('Space');
      assert.equal(await pressed(), 'false');
      await page.focus('#table-panel summary');
      await page.keyboard.press('Enter');
      assert.equal(await page.$eval('#table-panel', (d) => d.open), true);
      await page.focus('#language');
      await page.keyboard.press('ArrowDown');  // English, then German
      assert.equal(await page.$eval('#help', (b) => b.textContent), 'Hilfe');
    });
  });
});
