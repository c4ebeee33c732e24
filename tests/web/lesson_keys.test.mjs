// A lecturer's keys and buttons: Space pauses and resumes while the phases
// are drawn and is the program's elsewhere; Page Up and Page Down (a
// presenter's clicker) are Step back and Step while paused, Home and End
// the timeline's ends; Restart starts the run again wherever it stands;
// − and + beside the pace type - and +; and Resume from an earlier position
// of the timeline replays the recorded steps at the pace of the run up to
// the live screen, then the program goes on. Every screen is compared with
// schemes-render's for the same keys (--steps N: the run ended right after
// its N-th tracing step).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  canvasScreen, differentPixels, pageUrl, referenceScreen, sharedBrowser, sleep, typeKeys,
  waitAPace, waitForEndPrompt, waitForScreen, waitForState, waitForTimelineEnd, withPage,
} from './support.mjs';

const kValues = '24\r2\r5\r';  // 22 tracing steps per phase, 66 in all
const kFast = '++++++++';

const browser = sharedBrowser();

const stepsScreen = (steps, keys = kValues) => referenceScreen(keys, '--steps', String(steps));

async function state(page) {
  return page.evaluate(() => {
    const range = document.getElementById('timeline');
    return {
      position: Number(range.value),
      end: Number(range.max),
      paused: window.Module._schemes_web_paused() !== 0,
      pause: document.getElementById('pause').textContent,
      pace: document.getElementById('pace').textContent,
    };
  });
}

async function assertShows(page, steps) {
  assert.equal(await waitForScreen(page, stepsScreen(steps)), 0, `position ${steps}`);
  assert.equal((await state(page)).position, steps);
}

// Presses a key at the screen as the browser reports it; returns whether
// the page kept it from the browser.
function press(page, key, code) {
  return page.evaluate((init) => {
    const screen = document.getElementById('screen');
    screen.focus();
    const event = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
    screen.dispatchEvent(event);
    return event.defaultPrevented;
  }, { key, code });
}

// Waits until the program is paused and a pace of the run (`seconds` a
// step) more: a step under way when the pause came has been drawn by then,
// and the run holds.
async function waitUntilHeld(page, seconds) {
  await page.waitForFunction(() => window.Module._schemes_web_paused() !== 0, { timeout: 30000 });
  await waitAPace(page, seconds);
}

// Tracing at a second a step, paused once two steps are drawn.
async function pausedInTracing(page) {
  await typeKeys(page, kValues);
  await waitForTimelineEnd(page, 2);
  await page.click('#pause');
  await waitUntilHeld(page, 1);
  return state(page);
}

describe('Space', () => {
  test('pauses and resumes while the phases are drawn; the program does not read it', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, kValues);
      await waitForTimelineEnd(page, 1);
      assert.equal(await press(page, ' ', 'Space'), true);
      await waitUntilHeld(page, 1);
      const held = await state(page);
      assert.equal(held.paused, true);
      assert.equal(held.pause, 'Resume');
      await sleep(1500);  // longer than a step's pause: it holds
      assert.equal((await state(page)).end, held.end);
      assert.equal(await press(page, ' ', 'Space'), true);
      assert.equal((await state(page)).paused, false);
      await waitForTimelineEnd(page, held.end + 1);
      // The drawing ends as it would have without the two presses.
      await typeKeys(page, kFast);
      assert.equal(await waitForScreen(page, referenceScreen(kValues + kFast)), 0);
      assert.deepEqual(page.problems, []);
    });
  });

  test('is the program\'s in the number entry and at the waits for any key', async () => {
    await withPage(browser(), async (page) => {
      // The entry refuses a space, as it refuses it from a user.
      await typeKeys(page, '2');
      assert.equal(await press(page, ' ', 'Space'), true);
      assert.equal((await state(page)).paused, false);
      await typeKeys(page, '4');
      assert.equal(await waitForScreen(page, referenceScreen('2 4')), 0);
      await typeKeys(page, `\r2\r5\r${kFast}`);
      assert.equal(await waitForScreen(page, referenceScreen(kValues + kFast)), 0);
      // After the drawing, Space is any key: it brings the end prompt, and
      // the next Space ends the run.
      await press(page, ' ', 'Space');
      await waitForEndPrompt(page);
      assert.equal((await state(page)).paused, false);
      await press(page, ' ', 'Space');
      await waitForState(page, 'ended');
      assert.deepEqual(page.problems, []);
    });
  });
});

describe('a presenter\'s clicker and Home and End', () => {
  test('while paused, Page Up and Page Down are Step back and Step, Home and End the ends', async () => {
    await withPage(browser(), async (page) => {
      const { end } = await pausedInTracing(page);
      // Page Up used to end the pause: now the run holds.
      assert.equal(await press(page, 'PageUp', 'PageUp'), true);
      assert.equal(await press(page, 'PageUp', 'PageUp'), true);
      await assertShows(page, end - 2);
      assert.equal((await state(page)).paused, true);
      await press(page, 'PageDown', 'PageDown');
      await assertShows(page, end - 1);
      await press(page, 'Home', 'Home');
      await assertShows(page, 0);
      await press(page, 'End', 'End');
      await assertShows(page, end);
      // At the live end Page Down draws one more step, and the run holds.
      await press(page, 'PageDown', 'PageDown');
      await waitForTimelineEnd(page, end + 1);
      await assertShows(page, end + 1);
      await sleep(1500);
      const after = await state(page);
      assert.equal(after.paused, true);
      assert.equal(after.end, end + 1);
      assert.deepEqual(page.problems, []);
    });
  });

  test('while the phases are drawn they are the program\'s, which reads no key but + and -', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, kValues);
      await waitForTimelineEnd(page, 1);
      for (const key of ['PageUp', 'PageDown', 'Home', 'End']) await press(page, key, key);
      const now = await state(page);
      assert.equal(now.paused, false);
      assert.equal(now.position, now.end);
      await typeKeys(page, kFast);
      assert.equal(await waitForScreen(page, referenceScreen(kValues + kFast)), 0);
    });
  });
});

describe('Restart', () => {
  // Where the run stands when Restart is pressed.
  const moments = [
    ['in the number entry', (page) => typeKeys(page, '24\r2')],
    ['in the tracing\'s pause before a step', async (page) => {
      await typeKeys(page, kValues);
      await waitForTimelineEnd(page, 1);
    }],
    ['paused, with the timeline moved back', async (page) => {
      await pausedInTracing(page);
      await page.click('#step-back');
    }],
    ['at the end prompt', async (page) => {
      await typeKeys(page, kValues + kFast);
      await waitForTimelineEnd(page, 66);
      await typeKeys(page, 'x');
      await waitForEndPrompt(page);
    }],
  ];
  for (const [name, reach] of moments) {
    test(`${name}: a new run from its start`, async () => {
      await withPage(browser(), async (page) => {
        await reach(page);
        await page.click('#restart');
        assert.equal(await waitForScreen(page, referenceScreen('')), 0);
        assert.deepEqual(await state(page), { position: 0, end: 0, paused: false, pause: 'Pause', pace: '' });
        assert.equal(await page.$eval('#caption', (p) => p.textContent),
                     'Type the number of slots Z (for example 24), then Enter.');
        // The keyboard is the new run's.
        const keys = `36\r2\r7\r${kFast}`;
        await typeKeys(page, keys);
        assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
        assert.deepEqual(page.problems, []);
      });
    });
  }

  test('types a link\'s values again, and works after the run has ended', async () => {
    await withPage(browser(), async (page) => {
      const expected = referenceScreen('18\r1\r7\r++++++');
      assert.equal(await waitForScreen(page, expected), 0);
      // The new run starts with an empty timeline.
      await page.evaluate(() => {
        const range = document.getElementById('timeline');
        new MutationObserver(() => { if (range.max === '0') window.restarted = true; })
          .observe(range, { attributes: true, attributeFilter: ['max'] });
      });
      await page.click('#restart');
      await page.waitForFunction(() => window.restarted === true, { timeout: 30000 });
      await waitForTimelineEnd(page, 48);
      assert.equal(await waitForScreen(page, expected), 0);
      await typeKeys(page, 'x');
      await waitForEndPrompt(page);
      await typeKeys(page, 'y');
      await waitForState(page, 'ended');
      await page.click('#restart');
      await waitForState(page, 'running');
      assert.equal(await waitForScreen(page, expected), 0);
      assert.deepEqual(page.problems, []);
    }, { url: `${pageUrl}?z=18&p=1&y1=7&speed=6` });
  });
});

describe('− and + beside the pace', () => {
  test('type - and + for the tracer, and rest where it would not read them as speed keys', async () => {
    await withPage(browser(), async (page) => {
      const disabled = () => page.evaluate(() => ['slower', 'faster'].map(
        (id) => document.getElementById(id).disabled));
      assert.deepEqual(await disabled(), [true, true]);
      await typeKeys(page, kValues);
      await waitForTimelineEnd(page, 1);
      assert.deepEqual(await disabled(), [false, false]);
      const pace = (text) => page.waitForFunction(
        (t) => document.getElementById('pace').textContent === t, { timeout: 10000 }, text);
      for (let i = 0; i < 4; i += 1) await page.click('#faster');
      await pace('0.0625 s per step');
      await page.click('#slower');
      await pace('0.125 s per step');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
      await page.click('#pause');
      assert.deepEqual(await disabled(), [true, true]);
      await page.click('#pause');
      for (let i = 0; i < 5; i += 1) await page.click('#faster');
      assert.equal(await waitForScreen(page, referenceScreen(`${kValues}++++-+++++`)), 0);
      assert.deepEqual(await disabled(), [true, true]);
      assert.deepEqual(page.problems, []);
    });
  });
});

describe('Resume from an earlier position of the timeline', () => {
  test('replays the recorded steps at the pace of the run, then the program goes on', async () => {
    await withPage(browser(), async (page) => {
      // Eight times the first speed: an eighth of a second a step.
      await typeKeys(page, `${kValues}+++`);
      await waitForTimelineEnd(page, 14);
      await page.click('#pause');
      await waitUntilHeld(page, 0.125);
      const { end } = await state(page);
      await page.evaluate(() => {
        const range = document.getElementById('timeline');
        range.value = '3';
        range.dispatchEvent(new Event('input', { bubbles: true }));
      });
      await assertShows(page, 3);
      // The positions the timeline stands at from now on, with the time.
      await page.evaluate(() => {
        const range = document.getElementById('timeline');
        window.positions = [];
        new MutationObserver(() => window.positions.push([Number(range.value), performance.now()]))
          .observe(range, { attributes: true, attributeFilter: ['aria-valuetext'] });
      });
      const resumedAt = await page.evaluate(() => performance.now());
      await page.click('#pause');  // Resume
      assert.equal((await state(page)).pause, 'Pause');
      // Held on the way, it shows the screen of its position, still paused.
      await page.waitForFunction(() => Number(document.getElementById('timeline').value) >= 6);
      await page.click('#pause');
      const held = await state(page);
      assert.ok(held.position >= 6 && held.position < end, JSON.stringify(held));
      assert.equal(held.paused, true);
      await sleep(500);
      await assertShows(page, held.position);
      // Resumed again, it goes on to the live screen and the run goes on.
      await page.click('#pause');
      await page.waitForFunction((n) => Number(document.getElementById('timeline').max) > n,
                                 { timeout: 30000 }, end);
      const positions = await page.evaluate(() => window.positions.map(([p]) => p));
      const expected = Array.from({ length: end - 3 }, (_, i) => 4 + i);
      const replayed = positions.filter((p, i) => p !== positions[i - 1] && p <= end);
      assert.deepEqual(replayed, expected, `positions ${positions}`);
      // At the pace of the run: an eighth of a second a position at the least.
      const times = await page.evaluate(() => window.positions.map(([, t]) => t));
      const lastReplayed = times[positions.lastIndexOf(end - 1)];
      assert.ok(lastReplayed - resumedAt >= (end - 4) * 125 - 50, `${lastReplayed - resumedAt} ms`);
      // The program went on from where it was paused: its drawing ends on
      // the picture of the same keys.
      assert.equal((await state(page)).paused, false);
      await typeKeys(page, '+++++');
      assert.equal(await waitForScreen(page, referenceScreen(`${kValues}++++++++`)), 0);
      assert.deepEqual(page.problems, []);
    });
  });

  test('a key that would end the pause replays too, and the replay ends on the live screen', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, `${kValues}+++`);
      await waitForTimelineEnd(page, 10);
      await press(page, ' ', 'Space');
      await waitUntilHeld(page, 0.125);
      const { end } = await state(page);
      const live = await canvasScreen(page);
      assert.equal(differentPixels(live, stepsScreen(end, `${kValues}+++`)), 0);
      await press(page, 'Home', 'Home');
      await assertShows(page, 0);
      // The live screen is shown again before the program draws on: caught
      // in the frame the replay reaches it.
      await page.evaluate((last) => {
        const range = document.getElementById('timeline');
        window.reachedLive = new Promise((resolve) => {
          new MutationObserver((records, observer) => {
            if (Number(range.value) === last) {
              observer.disconnect();
              requestAnimationFrame(() => {
                const canvas = document.getElementById('screen');
                const data = canvas.getContext('2d').getImageData(0, 0, 640, 350).data;
                let text = '';
                for (let i = 0; i < data.length; i += 0x8000) {
                  text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
                }
                resolve(btoa(text));
              });
            }
          }).observe(range, { attributes: true, attributeFilter: ['aria-valuetext'] });
        });
      }, end);
      assert.equal(await press(page, 'x', 'KeyX'), true);
      const reached = Buffer.from(await page.evaluate(() => window.reachedLive), 'base64');
      assert.equal(differentPixels(reached, live), 0, 'the replay ends on the live screen');
      await waitForTimelineEnd(page, end + 1);
      // The x was not typed for the program: the run ends as that of the keys without it.
      await typeKeys(page, '+++++');
      assert.equal(await waitForScreen(page, referenceScreen(`${kValues}++++++++`)), 0);
      assert.deepEqual(page.problems, []);
    });
  });
});
