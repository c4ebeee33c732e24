// The page in a lecture hall and on a phone. Held sideways (844 x 390 with a
// touch screen) the screen is at least 600 pixels wide, the on-screen keys
// stand in a block beside it and nothing overlaps it, even with the page
// scrolled; upright the screen takes the full width but the focus ring's
// room. On a laptop (1366 x 768) and a projector (1920 x 1080) the winding
// table stands beside the screen, which stays at least 640 x 350 and
// 960 x 525 pixels. At every width from 320 pixels up nothing scrolls
// sideways; on a phone every touch target is at least 44 x 44 pixels,
// Pause and Run again are in view without scrolling, the caption is never
// cut off, and nothing moves during a run. The screen's box has its size
// before the first frame: no layout shift. The page's script runs four
// times slower than this machine can run it, so that the browser gets to
// paint before the script has run and the script's work takes as long as
// on a slow machine.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { sharedBrowser, typeKeys, waitForEndPrompt, withPage } from './support.mjs';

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
const upright = { ...phone, width: 390, height: 844 };
const laptop = { width: 1366, height: 768 };
const projector = { width: 1920, height: 1080 };

// Before the page loads: its processor four times slower.
async function slowProcessor(page) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
}

const firstFrame = (page) => page.waitForFunction(() => window.schemesPage.firstFrameAt !== null,
                                                  { timeout: 30000 });

// Every control a hand or a mouse uses, with its box in the page (scrolled
// to the top): id, or the key it types, and whether it is shown.
function controlBoxes() {
  const controls = document.querySelectorAll(
    'button, select, input, summary, #caption-box, #screen, #keypad');
  return [...controls].filter((element) => !element.closest('dialog')).map((element) => {
    const r = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    const shown = style.display !== 'none' && style.visibility !== 'hidden' && r.width > 0;
    const name = element.id || (element.dataset.key ? `key ${element.dataset.key}` : element.tagName.toLowerCase());
    return {
      name, shown, left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX,
      bottom: r.bottom + scrollY, width: r.width, height: r.height,
    };
  });
}

// The timeline's thumb, measured in the range's own shadow tree through
// the DevTools protocol (the page's script cannot reach it).
async function thumbBox(page) {
  const session = await page.createCDPSession();
  const { root } = await session.send('DOM.getDocument', { depth: -1, pierce: true });
  const find = (node, inTimeline) => {
    const attributes = node.attributes ?? [];
    const id = attributes[attributes.indexOf('id') + 1];
    if (inTimeline && node.nodeName === 'DIV' && attributes.includes('id') && id === 'thumb') return node;
    const within = inTimeline || (node.nodeName === 'INPUT' && id === 'timeline');
    for (const child of [...(node.children ?? []), ...(node.shadowRoots ?? [])]) {
      const found = find(child, within);
      if (found) return found;
    }
    return null;
  };
  const thumb = find(root, false);
  assert.ok(thumb, 'the timeline\'s thumb');
  const { model } = await session.send('DOM.getBoxModel', { backendNodeId: thumb.backendNodeId });
  return { width: model.width, height: model.height };
}

// The caption shows all its lines: its text fits the box it keeps.
function captionFits() {
  const box = document.getElementById('caption-box');
  const caption = document.getElementById('caption');
  return caption.scrollHeight <= caption.clientHeight + 0.5 &&
    caption.getBoundingClientRect().bottom <= box.getBoundingClientRect().bottom + 0.5 &&
    box.scrollHeight <= box.clientHeight + 0.5;
}

describe('a phone', () => {
  test('held sideways: the screen 600 pixels wide or more, the keys beside it, nothing over it', async () => {
    await withPage(browser(), async (page) => {
      await firstFrame(page);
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
      await firstFrame(page);
      assert.equal(await layoutShift(page), 0);
    }, { prepare: slowProcessor });
  });

  // The focus ring's room (5 pixels each side) is all the screen leaves of
  // the width.
  test('upright: the screen takes the full width', async () => {
    await withPage(browser(), async (page) => {
      await firstFrame(page);
      const shown = await page.evaluate(layout);
      const text = JSON.stringify(shown);
      assert.equal(shown.canvas.width, 380, text);
      assert.equal(shown.canvas.left, 5, text);
      assert.deepEqual(shown.overlapping, [], text);
      assert.ok(shown.keypad.height > 0 && shown.keypad.top >= shown.canvas.bottom, text);
      assert.equal(await layoutShift(page), 0);
      assert.deepEqual(page.problems, []);
    }, { viewport: upright, prepare: slowProcessor });
  });

  for (const [name, viewport] of [['held sideways', phone], ['upright', upright]]) {
    test(`${name}: every control in the page's width, touch targets of 44 x 44, Pause and Run again in view`, async () => {
      await withPage(browser(), async (page) => {
        await firstFrame(page);
        const boxes = (await page.evaluate(controlBoxes)).filter((box) => box.shown);
        const report = JSON.stringify(boxes.map((b) => [b.name, Math.round(b.left), Math.round(b.top),
                                                        Math.round(b.width), Math.round(b.height)]));
        const width = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.equal(width, viewport.width, 'the page scrolls sideways');
        for (const box of boxes) {
          assert.ok(box.left >= 0 && box.right <= viewport.width, `${box.name} outside: ${report}`);
        }
        const targets = boxes.filter((box) => !['caption-box', 'screen', 'keypad'].includes(box.name));
        assert.ok(targets.length >= 30, report);
        for (const box of targets) {
          assert.ok(box.width >= 44 && box.height >= 44, `${box.name} is too small: ${report}`);
        }
        const thumb = await thumbBox(page);
        assert.ok(thumb.width >= 44 && thumb.height >= 44, `the timeline's thumb: ${JSON.stringify(thumb)}`);
        const pause = boxes.find((box) => box.name === 'pause');
        assert.ok(pause.bottom <= viewport.height, `Pause below the fold: ${report}`);
        // Run again takes Pause's place when a run has ended.
        const again = (await page.evaluate(controlBoxes)).find((box) => box.name === 'run-again');
        assert.ok(again.bottom <= viewport.height && again.right <= viewport.width, JSON.stringify(again));
        assert.deepEqual(page.problems, []);
      }, { viewport, prepare: slowProcessor });
    });

    test(`${name}: nothing moves during a run and the caption is never cut off`, async () => {
      await withPage(browser(), async (page) => {
        await firstFrame(page);
        const before = await page.evaluate(controlBoxes);
        const moments = [];
        const note = async (moment) => {
          assert.ok(await page.evaluate(captionFits), `the caption is cut off ${moment}`);
          moments.push([moment, await page.evaluate(controlBoxes)]);
        };
        const pace = (text) => page.waitForFunction(
          (t) => document.getElementById('pace').textContent === t, { timeout: 30000 }, text);
        await typeKeys(page, '24\r2\r5\r');
        await pace('1 s per step');
        await note('tracing');
        await typeKeys(page, '+++');
        await pace('0.125 s per step');
        await note('at a new pace');
        await page.click('#pause');
        await page.waitForFunction(() => document.getElementById('pause').textContent === 'Resume');
        await note('paused');
        await page.click('#pause');
        await page.focus('#screen');
        await typeKeys(page, '+++++');
        await page.waitForFunction(() => document.querySelectorAll('#caption .sentence').length === 2,
                                   { timeout: 30000 });
        await note('at the end of the drawing');
        await typeKeys(page, 'x');
        await waitForEndPrompt(page);
        await page.waitForFunction(() => /Press any key/.test(document.getElementById('caption').textContent));
        await note('at the end prompt');
        for (const [moment, boxes] of moments) {
          for (const [i, box] of boxes.entries()) {
            assert.deepEqual(box, before[i], `${box.name} moved ${moment}`);
          }
        }
        assert.deepEqual(page.problems, []);
      }, { viewport, prepare: slowProcessor });
    });
  }
});

describe('a lecture hall', () => {
  // [viewport, the least screen with the table open]
  const halls = [['a laptop', laptop, 640, 350], ['a projector', projector, 960, 525]];
  for (const [name, viewport, width, height] of halls) {
    test(`${name}: the table beside the screen, which stays ${width} x ${height} or more`, async () => {
      await withPage(browser(), async (page) => {
        await firstFrame(page);
        assert.equal(await layoutShift(page), 0);
        const closed = await page.evaluate(layout);
        await page.click('#table-panel summary');
        const open = await page.evaluate(() => {
          const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
          const scroller = document.querySelector('.table-scroll');
          return {
            canvas: box('#screen'), table: box('.table-scroll'), side: box('#table-side'),
            scrolls: getComputedStyle(scroller).overflowY, documentHeight: document.documentElement.scrollHeight,
            documentWidth: document.documentElement.scrollWidth,
          };
        });
        const text = JSON.stringify({ closed: closed.canvas, ...open });
        assert.ok(open.canvas.width >= width && open.canvas.height >= height, text);
        assert.ok(open.table.left >= open.canvas.right, text);
        // The table's box reaches down the page beside the screen, and
        // scrolls on its own: the page does not.
        assert.ok(open.table.top < open.canvas.top + 100 && open.table.bottom > open.canvas.bottom, text);
        assert.equal(open.scrolls, 'auto', text);
        assert.equal(open.documentHeight, viewport.height, text);
        assert.equal(open.documentWidth, viewport.width, text);
        console.log(`${name}: the screen ${Math.round(closed.canvas.width)} x ${Math.round(closed.canvas.height)}, ` +
                    `with the table open ${Math.round(open.canvas.width)} x ${Math.round(open.canvas.height)}`);
        assert.deepEqual(page.problems, []);
      }, { viewport, prepare: slowProcessor });
    });
  }

  test('the caption\'s text grows with the screen on a large display', async () => {
    const sizes = {};
    for (const [name, viewport] of [['phone', phone], ['laptop', laptop], ['projector', projector]]) {
      await withPage(browser(), async (page) => {
        sizes[name] = await page.$eval('#caption', (p) => parseFloat(getComputedStyle(p).fontSize));
      }, { viewport });
    }
    assert.equal(sizes.phone, 15, JSON.stringify(sizes));
    assert.ok(sizes.laptop > 15 && sizes.projector >= 22, JSON.stringify(sizes));
  });
});

describe('any width from 320 pixels', () => {
  const views = [
    { width: 320, height: 568, isMobile: true, hasTouch: true },
    { width: 568, height: 320, isMobile: true, hasTouch: true },
    { width: 390, height: 844, isMobile: true, hasTouch: true },
    { width: 844, height: 390, isMobile: true, hasTouch: true },
    { width: 768, height: 1024, isMobile: true, hasTouch: true },
    { width: 1000, height: 700 },
    laptop,
  ];
  test('nothing scrolls sideways, with the table open and with the help open', async () => {
    for (const viewport of views) {
      await withPage(browser(), async (page) => {
        const widths = [];
        const measure = async (state) => {
          const width = await page.evaluate(() => document.documentElement.scrollWidth);
          widths.push(`${state} ${width}`);
          assert.ok(width <= viewport.width, `${viewport.width} x ${viewport.height}, ${state}: ${widths}`);
        };
        await firstFrame(page);
        await measure('at the start');
        await page.evaluate(() => { document.getElementById('table-panel').open = true; });
        await typeKeys(page, '24\r2\r5\r++++++++');
        await page.waitForFunction(() => /W2/.test(document.getElementById('winding-table').textContent),
                                   { timeout: 30000 });
        await measure('the table open');
        await page.evaluate(() => document.getElementById('help').click());
        const help = await page.$eval('#help-dialog', (d) => d.getBoundingClientRect().toJSON());
        assert.ok(help.left >= 0 && help.right <= viewport.width, JSON.stringify(help));
        await measure('the help open');
      }, { viewport, prepare: slowProcessor });
    }
  });
});

describe('the focus ring', () => {
  // Screenshots of the screen's box and a band around it, focused by the
  // keyboard and not: the screen's pixels are the same, the band is not.
  test('is drawn outside the screen\'s pixels', async () => {
    for (const viewport of [laptop, phone]) {
      await withPage(browser(), async (page) => {
        await firstFrame(page);
        const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
        const inside = { x: Math.ceil(box.x), y: Math.ceil(box.y), width: Math.floor(box.width) - 1,
                         height: Math.floor(box.height) - 1 };
        const band = { x: inside.x - 5, y: inside.y - 5, width: inside.width + 10, height: 5 };
        const shots = async () => ({
          inside: await page.screenshot({ clip: inside, encoding: 'base64' }),
          band: await page.screenshot({ clip: band, encoding: 'base64' }),
        });
        await page.focus('#palette');
        const without = await shots();
        // Tab from the bar's last control reaches the screen.
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
        assert.equal(await page.$eval('#screen', (c) => c.matches(':focus-visible')), true);
        const withRing = await shots();
        assert.equal(withRing.inside, without.inside, 'the ring covers the screen\'s pixels');
        assert.notEqual(withRing.band, without.band, 'no ring around the screen');
      }, { viewport });
    }
  });
});
