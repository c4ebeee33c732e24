// Step, Step back, the timeline and the arrows while paused: each screen
// they show equals, pixel for pixel, the screen schemes-render draws for the
// same keys with --steps N (the run ended right after its N-th tracing
// step, all phases counted; 0: the slot grid before the first step).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  canvasScreen, endRun, moveTimeline, referenceScreen, sharedBrowser, sleep, typeKeys,
  waitForScreen, waitForTimelineEnd, withPage,
} from './support.mjs';

const kValues = '24\r2\r5\r';  // 22 tracing steps per phase, 66 in all
const kFast = '++++++++';

const browser = sharedBrowser();

function stepsScreen(steps, keys = kValues) {
  return referenceScreen(keys, '--steps', String(steps));
}

async function controls(page) {
  return page.evaluate(() => {
    const range = document.getElementById('timeline');
    return {
      position: Number(range.value),
      end: Number(range.max),
      timelineDisabled: range.disabled,
      stepDisabled: document.getElementById('step').disabled,
      backDisabled: document.getElementById('step-back').disabled,
      paused: window.Module._schemes_web_paused() !== 0,
      pace: document.getElementById('pace').textContent,
    };
  });
}

// The canvas shows the screen of `steps` steps; the timeline stands there.
async function assertShows(page, steps, keys = kValues) {
  assert.equal(await waitForScreen(page, stepsScreen(steps, keys)), 0, `position ${steps}`);
  assert.equal((await controls(page)).position, steps);
}

describe('Step', () => {
  test('a program paused in the tracing draws exactly one more step and holds again', async () => {
    await withPage(browser(), async (page) => {
      assert.deepEqual(await controls(page), {
        position: 0, end: 0, timelineDisabled: true, stepDisabled: true, backDisabled: true,
        paused: false, pace: '',
      });
      await typeKeys(page, kValues);
      await waitForTimelineEnd(page, 2);  // one second per step
      await page.click('#pause');
      await sleep(300);
      const held = await controls(page);
      assert.equal(held.paused, true);
      assert.equal(held.pace, '1 s per step');
      assert.equal(held.stepDisabled, false);
      // Paused in the next step's pause: the screen of the steps drawn.
      await assertShows(page, held.end);
      for (const more of [1, 2]) {
        await page.click('#step');
        await waitForTimelineEnd(page, held.end + more);
        await sleep(1500);  // longer than a step's pause: it holds
        const now = await controls(page);
        assert.equal(now.end, held.end + more);
        assert.equal(now.paused, true);
        assert.equal(await page.$eval('#pause', (b) => b.textContent), 'Resume');
        await assertShows(page, held.end + more);
      }
      assert.deepEqual(page.problems, []);
    });
  });

  test('the arrows while paused are Step back and Step; any other key resumes', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, kValues);
      await waitForTimelineEnd(page, 2);
      await page.click('#pause');
      await sleep(300);
      const { end } = await controls(page);
      await page.focus('#screen');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('ArrowLeft');
      await assertShows(page, end - 2);
      await page.keyboard.press('ArrowRight');
      await assertShows(page, end - 1);
      await page.keyboard.press('ArrowRight');  // the end: the live screen, still paused
      await page.keyboard.press('ArrowRight');  // one more step drawn
      await waitForTimelineEnd(page, end + 1);
      await assertShows(page, end + 1);
      assert.equal((await controls(page)).paused, true);
      // A key that is no arrow resumes, and the program does not read it.
      await typeKeys(page, `x${kFast}`);
      assert.equal(await waitForScreen(page, referenceScreen(kValues + kFast)), 0);
      assert.equal((await controls(page)).paused, false);
      assert.deepEqual(page.problems, []);
    });
  });
});

describe('the timeline', () => {
  test('at 0 and in the middle of each phase it shows the screen of that many steps', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, kValues + kFast);
      await waitForTimelineEnd(page, 66);
      // 11, 33 and 55 are in the middle of U, V and W.
      for (const position of [33, 0, 11, 55, 65]) {
        await moveTimeline(page, position);
        await assertShows(page, position);
      }
      await page.click('#step-back');
      await assertShows(page, 64);
      await page.click('#step');
      await assertShows(page, 65);
      // The caption says which step's screen is shown.
      const captions = {
        0: 'The screen as it stood before the first tracing step: the slot grid.',
        11: 'The screen as it stood after step 11 of 66: U, step 11 of 22: connection between coil groups ' +
            'from slot 8 to slot 20, to the next pole pair',
      };
      for (const [position, caption] of Object.entries(captions)) {
        await moveTimeline(page, Number(position));
        await page.waitForFunction((text) => document.getElementById('caption').textContent === text,
                                   { timeout: 30000 }, caption);
      }
      assert.deepEqual(page.problems, []);
    });
  });

  test('moving it back pauses the run; back to the end and Resume finish it', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, kValues);
      await waitForTimelineEnd(page, 3);
      await moveTimeline(page, 1);
      await assertShows(page, 1);
      const back = await controls(page);
      assert.equal(back.paused, true);
      assert.equal(back.stepDisabled, false);
      await sleep(1500);  // nothing more is drawn while it is back
      assert.equal((await controls(page)).end, back.end);
      assert.equal(await waitForScreen(page, stepsScreen(1), 1000), 0);
      // The end: the live screen, still paused, and the caption says so again.
      await moveTimeline(page, back.end);
      await assertShows(page, back.end);
      assert.equal((await controls(page)).paused, true);
      await page.waitForFunction(() => /^Paused/.test(document.getElementById('caption').textContent),
                                 { timeout: 30000 });
      await page.click('#pause');  // Resume
      await page.focus('#screen');
      await typeKeys(page, kFast);
      assert.equal(await waitForScreen(page, referenceScreen(kValues + kFast)), 0);
      assert.deepEqual(page.problems, []);
    });
  });

  test('after the run it still works, and its end is the last screen', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, kValues + kFast);
      await waitForTimelineEnd(page, 66);
      await endRun(page);
      const last = await canvasScreen(page);
      await moveTimeline(page, 22);
      await assertShows(page, 22);
      await page.focus('#screen');
      await page.keyboard.press('ArrowRight');
      await assertShows(page, 23);
      await moveTimeline(page, 66);
      assert.equal(await waitForScreen(page, last), 0);
      assert.equal((await controls(page)).stepDisabled, true);
      // Run again starts a new timeline.
      await page.click('#run-again');
      await page.waitForFunction(() => document.body.dataset.state === 'running');
      assert.equal((await controls(page)).timelineDisabled, true);
      assert.deepEqual(page.problems, []);
    });
  });
});

describe('the pace', () => {
  test('reads the program\'s pause before each step as + and - change it', async () => {
    await withPage(browser(), async (page) => {
      const paces = [];
      await page.exposeFunction('notePace', (text) => paces.push(text));
      await page.evaluate(() => {
        const pace = document.getElementById('pace');
        new MutationObserver(() => window.notePace(pace.textContent))
          .observe(pace, { childList: true, characterData: true, subtree: true });
      });
      // Each step reads one key: three halve the pause, the fourth doubles
      // it. (A first step may come before the keys do: one second then.)
      await typeKeys(page, `${kValues}+++-`);
      await waitForTimelineEnd(page, 7);
      const changes = paces.filter((text, i) => text !== paces[i - 1]);
      if (changes[0] === '1 s per step') changes.shift();
      assert.deepEqual(changes, ['0.5 s per step', '0.25 s per step', '0.125 s per step', '0.25 s per step']);
      await page.select('#language', 'de');
      assert.equal(await page.$eval('#pace', (p) => p.textContent), '0,25 s pro Schritt');
      assert.deepEqual(page.problems, []);
    });
  });
});
