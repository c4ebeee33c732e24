// Your turn as students use it: on a phone upright and sideways (a touch
// screen, the on-screen keys shown and hidden), a laptop and a projector.
// When a question opens and after a wrong answer, the question, the slot
// box, the directions, Check or Go on and the rule's sentence
// (#practice-why) stand wholly in view with at least half the program's
// screen, the page never scrolled by itself, and nothing shifted. The
// keypad's Enter (or a second tap on Check) right after a wrong answer
// does not go on: the side is drawn only once the sentence has been shown
// for about a second.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { waitForQuestion } from './practice_support.mjs';
import { pageUrl, sharedBrowser, sleep, withPage } from './support.mjs';

const browser = sharedBrowser();

const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const kScreens = [
  ['a phone upright', { ...phone, width: 390, height: 844 }],
  ['a phone sideways', { ...phone, width: 844, height: 390 }],
  ['a laptop', { width: 1366, height: 768 }],
  ['a projector', { width: 1920, height: 1080 }],
];

// What must be in view, by selector; and how much of the screen's canvas is.
function inView(selectors) {
  const outside = selectors.filter((selector) => {
    const element = document.querySelector(selector);
    const r = element?.getBoundingClientRect();
    return !r || r.width === 0 || r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth ||
      getComputedStyle(element).visibility === 'hidden';
  });
  const c = document.getElementById('screen').getBoundingClientRect();
  const seen = (Math.max(0, Math.min(c.right, innerWidth) - Math.max(c.left, 0)) *
    Math.max(0, Math.min(c.bottom, innerHeight) - Math.max(c.top, 0))) / (c.width * c.height);
  return { outside, screenSeen: seen, scrolled: [scrollX, scrollY] };
}

const kQuestion = ['#practice-state', '#practice-slot', '#practice-directions .practice-choices', '#practice-check'];
const kTold = [...kQuestion.slice(0, -1), '#practice-go-on', '#practice-why'];

// From before the page loads: the layout shifts added up as the browser
// scores them (every shift counts, input or none), and when the rule's
// sentence first stood in the page and when the panel left 'told'.
function watch() {
  window.practiceWatch = { shift: 0, whyAt: null, goneOnAt: null, pressAt: null };
  // The first press once the sentence stands: the hurried one.
  for (const kind of ['pointerdown', 'keydown']) {
    addEventListener(kind, () => {
      const w = window.practiceWatch;
      if (w.whyAt !== null && w.pressAt === null) w.pressAt = performance.now();
    }, true);
  }
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.practiceWatch.shift += entry.value;
  }).observe({ type: 'layout-shift', buffered: true });
  new MutationObserver(() => {
    const panel = document.getElementById('practice-panel');
    if (!panel) return;
    const w = window.practiceWatch;
    if (w.whyAt === null && document.getElementById('practice-why')) w.whyAt = performance.now();
    if (w.whyAt !== null && w.goneOnAt === null && panel.dataset.state !== 'told') w.goneOnAt = performance.now();
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-state', 'id'] });
}

// A tap or a click in the middle of the element, where it stands: no
// scrolling it into view first, as a person cannot tap what is not there.
async function press(page, selector, touch) {
  const box = await page.$eval(selector, (element) => element.getBoundingClientRect().toJSON());
  const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

describe('the question, the answer and its why in view with the screen', () => {
  for (const [name, viewport] of kScreens) {
    for (const keypad of [true, false]) {
      test(`${name} (${viewport.width} x ${viewport.height}), on-screen keys ${keypad ? 'shown' : 'hidden'}`, async () => {
        await withPage(browser(), async (page) => {
          const shown = await page.$eval('#keypad', (keys) => getComputedStyle(keys).display !== 'none');
          if (shown !== keypad) {
            // The keys shown or hidden by the reader move the page: what
            // moves after that must not.
            await page.evaluate(() => document.getElementById('show-keys').click());
            await sleep(300);
            await page.evaluate(() => { window.practiceWatch.shift = 0; });
          }
          await waitForQuestion(page, 1);
          const asked = await page.evaluate(inView, kQuestion);
          assert.deepEqual(asked.outside, [], 'out of view at the question');
          assert.ok(asked.screenSeen >= 0.5, `the screen in view: ${asked.screenSeen}`);
          const recorded = () => page.evaluate(() => window.Module._schemes_web_timeline_size());
          const drawn = await recorded();
          // Slot 7 downwards: phase U's first side lies in slot 1, upwards.
          // Typed on the keypad with its Enter, twice, as a hurried thumb
          // does; or in the box, with Check pressed twice.
          const touch = Boolean(viewport.hasTouch);
          if (keypad) await press(page, '#keypad button[data-key="7"]', touch);
          else await page.$eval('#practice-slot', (box) => { box.value = '7'; });
          await press(page, '#practice-directions input[value="down"]', touch);
          let enter = keypad ? '#keypad button[data-key="Enter"]' : '#practice-check';
          await press(page, enter, touch);
          await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'told',
                                     { timeout: 30000 });
          const told = await page.evaluate(inView, kTold);
          assert.deepEqual(told.outside, [], 'out of view after a wrong answer');
          assert.ok(told.screenSeen >= 0.5, `the screen in view: ${told.screenSeen}`);
          assert.deepEqual(told.scrolled, asked.scrolled, 'the page scrolled by itself');
          assert.equal(await page.$eval('#practice-why', (why) => why.closest('[role="status"]')?.id),
                       'practice-feedback', 'the sentence in a live region');
          if (keypad) await press(page, enter, touch);
          else await page.keyboard.press('Enter');
          await sleep(300);
          // A press within the second does nothing. (On a machine so busy
          // that the press came later, going on is right: the check below
          // that the page went on no sooner than a second still holds.)
          const { whyAt: shownAt, pressAt } = await page.evaluate(() => window.practiceWatch);
          if (pressAt - shownAt < 900) assert.equal(await recorded(), drawn, 'the side drawn before its why was read');
          // Enter again and again: the side is drawn once the sentence
          // has stood about a second, and not before. On a phone what is
          // told stands where the keys were: Go on is the way on there.
          const keysThere = await page.$eval('#keypad', (keys) => getComputedStyle(keys).visibility !== 'hidden');
          if (keypad && !keysThere) enter = '#practice-go-on';
          for (const deadline = Date.now() + 10000;
            await page.$eval('#practice-panel', (panel) => panel.dataset.state) === 'told';) {
            assert.ok(Date.now() < deadline, 'Enter never went on');
            if (keypad) await press(page, enter, touch);
            else await page.keyboard.press('Enter');
            await sleep(100);
          }
          await waitForQuestion(page, 2);
          const { whyAt, goneOnAt, shift } = await page.evaluate(() => window.practiceWatch);
          assert.ok(goneOnAt - whyAt >= 900, `went on ${goneOnAt - whyAt} ms after the sentence was shown`);
          assert.ok(await recorded() > drawn);
          assert.deepEqual((await page.evaluate(inView, kQuestion)).outside, [], 'out of view at the next question');
          assert.equal(shift, 0, 'layout shift');
          assert.deepEqual((await page.evaluate(inView, [])).scrolled, asked.scrolled, 'the page scrolled by itself');
        }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6&practice=U`, viewport, prepare: (page) => page.evaluateOnNewDocument(watch) });
      });
    }
  }
});

test('paused during a question: the caption says what goes on, the question stays', async () => {
  await withPage(browser(), async (page) => {
    await waitForQuestion(page, 1);
    const question = await page.$eval('#practice-state', (p) => p.textContent);
    await page.click('#pause');
    await page.waitForFunction(() => window.Module._schemes_web_paused() !== 0, { timeout: 30000 });
    assert.equal(await page.$eval('#caption', (p) => p.textContent),
                 'Paused: Resume or Space lets the drawing go on. The question stays open: you can answer it meanwhile.');
    assert.equal(await page.$eval('#practice-state', (p) => p.textContent), question);
    assert.equal(await page.$eval('#practice-slot', (box) => box.disabled), false);
  }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6&practice=U` });
});
