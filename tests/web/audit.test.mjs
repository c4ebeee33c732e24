// The page as every student must be able to use it: axe-core finds no
// violation of any of its rules (best practices and experimental rules
// included) in each state of a run (the timeline moved back too) and in
// each language, every control is reached with Tab in a sensible order and
// shows a focus ring.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';

import { waitForGoOn } from './practice_support.mjs';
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

  test('in a practice: a question, a wrong answer told, the summary', async () => {
    await withPage(browser(), async (page) => {
      const state = (name) => page.waitForFunction(
        (s) => document.getElementById('practice-panel').dataset.state === s, { timeout: 30000 }, name);
      await state('asking');
      await openTable(page);
      await assertClean(page, 'a question');
      // Slot 2 downwards: phase U's first side lies in slot 1, upwards.
      await page.type('#practice-slot', '2');
      await page.click('#practice-directions input[value="down"]');
      await page.click('#practice-check');
      await state('told');
      await assertClean(page, 'a wrong answer told');
      await waitForGoOn(page);
      await page.click('#practice-go-on');
      // The other seven sides, answered however: the summary follows.
      for (let asked = 1; asked < 8; asked += 1) {
        await page.waitForFunction((n) => document.getElementById('practice-panel').dataset.state === 'asking' &&
          document.getElementById('practice-score').dataset.asked === String(n), { timeout: 30000 }, asked);
        await page.type('#practice-slot', '1');
        await page.click('#practice-directions input[value="up"]');
        await page.click('#practice-check');
        await page.waitForFunction((n) => document.getElementById('practice-score').dataset.asked === String(n),
                                   { timeout: 30000 }, asked + 1);
        if (await page.$eval('#practice-panel', (panel) => panel.dataset.state) === 'told') {
          await waitForGoOn(page);
          await page.click('#practice-go-on');
        }
      }
      await state('done');
      await assertClean(page, 'the summary, the table marking the sides answered wrongly');
    }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6&practice=U` });
  });

  // The light colours make the whole page light, not the screen alone: its
  // own colours must hold their contrast there too.
  test('with the light colours: the whole page light, tracing, paused, the table and the help open', async () => {
    await withPage(browser(), async (page) => {
      // The lightness of each part's background, 0 to 100.
      const lightness = () => page.evaluate(() => Object.fromEntries(
        ['body', '#stage-frame', '#pause', '#help-dialog', '#winding-table thead th'].map((selector) => {
          const [r, g, b] = getComputedStyle(document.querySelector(selector)).backgroundColor
            .match(/\d+/g).map(Number);
          return [selector, Math.round((0.2126 * r + 0.7152 * g + 0.0722 * b) / 2.55)];
        })));
      await page.select('#palette', 'light');
      const light = await lightness();
      assert.ok(Object.values(light).every((value) => value >= 90), JSON.stringify(light));
      await assertClean(page, 'light: the start');
      await openTable(page);
      await typeKeys(page, '24\r2\r5\r');
      await waitForTimelineEnd(page, 2);  // two one-second steps drawn
      await assertClean(page, 'light: tracing, the table open');
      await page.click('#pause');
      await page.waitForFunction(() => window.Module._schemes_web_paused() !== 0, { timeout: 30000 });
      await page.click('#step-back');
      await page.waitForFunction(() => {
        const range = document.getElementById('timeline');
        return Number(range.value) < Number(range.max);
      }, { timeout: 30000 });
      await assertClean(page, 'light: paused, the timeline moved back');
      await openHelp(page);
      await assertClean(page, 'light: the help open');
      // The standard colours: the page is dark again.
      await closeHelp(page);
      await page.select('#palette', 'standard');
      const dark = await lightness();
      assert.ok(Object.values(dark).every((value) => value <= 20), JSON.stringify(dark));
    });
  });

  test('with the teacher\'s dialog open, and a bad setting named there', async () => {
    await withPage(browser(), async (page) => {
      await openTable(page);
      await page.click('#course-open');
      await page.waitForFunction(() => document.getElementById('course-dialog').open);
      await assertClean(page, 'the teacher\'s dialog');
      await page.$eval('#course-mastery', (field) => { field.value = '101'; });
      await page.click('#course-download');
      await page.waitForSelector('#course-problems li');
      await assertClean(page, 'the teacher\'s dialog naming a bad setting');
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
      // Run again is hidden while a run goes on.
      await page.evaluate(() => { document.getElementById('table-panel').open = true; });
      // Step back, Step, the timeline, - and + are disabled until the tracing begins.
      const order = ['show-keys', 'save-picture', 'picture-scale', 'copy-link', 'practice', 'full-screen',
                     'help', 'language', 'palette', 'screen', 'pause', 'restart', 'summary',
                     'print-worksheet', 'print-answers', 'course-open', 'div', 'groups', 'print-example'];
      async function step(backwards) {
        if (backwards) await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        if (backwards) await page.keyboard.up('Shift');
        const name = await focusedName(page);
        const ring = await page.evaluate(() => {
          const style = getComputedStyle(document.activeElement);
          const box = document.activeElement.getBoundingClientRect();
          return { style: style.outlineStyle, width: parseFloat(style.outlineWidth), box: [box.width, box.height] };
        });
        assert.ok(ring.style === 'solid' && ring.width >= 2, `${name}: ${JSON.stringify(ring)}`);
        // A control of no size would show its ring round nothing.
        assert.ok(ring.box.every((side) => side >= 12), `${name} is not seen: ${JSON.stringify(ring)}`);
        return name;
      }
      await page.focus('#show-keys');
      const forwards = ['show-keys'];
      while (forwards.length < order.length) forwards.push(await step(false));
      assert.deepEqual(forwards, order);
      const backwards = [order.at(-1)];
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
