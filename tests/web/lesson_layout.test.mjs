// The page on a phone: held sideways (844 x 390 with a touch screen) the
// screen is at least 600 pixels wide, the on-screen keys stand in a block
// beside it and nothing overlaps it, even with the page scrolled; upright
// the screen takes the full width. The screen's box has its size before
// the first frame: no layout shift. The page's script runs four times
// slower than this machine can run it, so that the browser gets to paint
// before the script has run, as it does on a slow machine.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { sharedBrowser, withPage } from './support.mjs';

const browser = sharedBrowser();

// The canvas's box, the keypad's, and every other visible element (that is
// not the canvas, one of its ancestors, or inside a closed dialog) whose
// box meets the canvas's.
function layout() {
  const canvas = document.getElementById('screen');
  const box = canvas.getBoundingClientRect();
  const overlapping = [];
  for (const element of document.body.querySelectorAll('*')) {
    if (element === canvas || element.contains(canvas) || element.closest('dialog:not([open])')) continue;
    const style = getComputedStyle(element);
    if (style.display === 'none' || style.visibility === 'hidden') continue;
    const r = element.getBoundingClientRect();
    if (r.width === 0 || r.height === 0) continue;
    if (r.left < box.right && r.right > box.left && r.top < box.bottom && r.bottom > box.top) {
      overlapping.push(element.id || element.tagName.toLowerCase());
    }
  }
  const keypad = document.getElementById('keypad').getBoundingClientRect();
  return { canvas: box.toJSON(), keypad: keypad.toJSON(), overlapping };
}

// The layout shifts since the page was loaded, added up as the browser
// scores them (every shift counts here: none came after input).
async function layoutShift(page) {
  return page.evaluate(() => new Promise((resolve) => {
    let sum = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) sum += entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
    setTimeout(() => resolve(sum), 1000);
  }));
}

const phone = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// Before the page loads: its processor four times slower.
async function slowProcessor(page) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
}

describe('a phone', () => {
  test('held sideways: the screen 600 pixels wide or more, the keys beside it, nothing over it', async () => {
    await withPage(browser(), async (page) => {
      await page.waitForFunction(() => window.schemesPage.firstFrameAt !== null);
      const sideways = await page.evaluate(layout);
      const { canvas, keypad } = sideways;
      const text = JSON.stringify(sideways);
      assert.ok(canvas.width >= 600, text);
      assert.ok(Math.abs(canvas.width / canvas.height - 640 / 350) < 0.005, text);
      assert.ok(canvas.left >= 0 && canvas.top >= 0 && canvas.bottom <= 390, text);
      assert.deepEqual(sideways.overlapping, [], text);
      // The keys, all of them in view, in a block to the right of the screen.
      assert.ok(keypad.height > 0 && keypad.left >= canvas.right && keypad.bottom <= 390, text);
      assert.equal(await layoutShift(page), 0);

      // Scrolled to the page's end, the screen stays in place and free.
      await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
      const scrolled = await page.evaluate(layout);
      assert.deepEqual(scrolled.canvas, canvas, JSON.stringify(scrolled));
      assert.deepEqual(scrolled.overlapping, [], JSON.stringify(scrolled));
      assert.deepEqual(page.problems, []);
    }, { viewport: phone, prepare: slowProcessor });
  });

  test('a desktop window: no layout shift either', async () => {
    await withPage(browser(), async (page) => {
      await page.waitForFunction(() => window.schemesPage.firstFrameAt !== null);
      assert.equal(await layoutShift(page), 0);
    }, { prepare: slowProcessor });
  });

  test('upright: the screen takes the full width', async () => {
    await withPage(browser(), async (page) => {
      await page.waitForFunction(() => window.schemesPage.firstFrameAt !== null);
      const upright = await page.evaluate(layout);
      const text = JSON.stringify(upright);
      assert.equal(upright.canvas.width, 390, text);
      assert.deepEqual(upright.overlapping, [], text);
      assert.ok(upright.keypad.height > 0 && upright.keypad.top >= upright.canvas.bottom, text);
      assert.equal(await layoutShift(page), 0);
      assert.deepEqual(page.problems, []);
    }, { viewport: { ...phone, width: 390, height: 844 }, prepare: slowProcessor });
  });
});
