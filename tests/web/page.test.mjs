// The page in a real browser: the same pixels, keys and dialog as the
// desktop program, and the page's own controls.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  canvasScreen, differentPixels, kHeight, kWidth, referenceScreen, savedPicture, servePage,
  sharedBrowser, sleep, typeKeys, waitForEndPrompt, waitForScreen, waitForState, withPage,
} from './support.mjs';

const kTitle = 'SCHEMES: LAP, SINGLE LAYER, SHORT PITCH WINDING';
// Eight '+' halve the pause eight times: the run finishes in about a second.
const kFast = '++++++++';

const browser = sharedBrowser();

async function dialogShown(page) {
  await page.waitForSelector('#error-dialog[open]', { timeout: 30000 });
  return page.evaluate(() => ({
    title: document.getElementById('error-title').textContent,
    lines: document.getElementById('error-text').textContent.split('\n'),
  }));
}

describe('a whole run', () => {
  test('typed 24, 2, 5 draws the pixels schemes-render draws', async () => {
    await withPage(browser(), async (page) => {
      const keys = `24\r2\r5\r${kFast}`;
      await typeKeys(page, keys);
      assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
      assert.equal(await page.title(), kTitle);
      assert.deepEqual(page.problems, []);
    });
  });

  test('a second winding, from a local web server, draws the same pixels too', async () => {
    const server = await servePage();
    try {
      await withPage(browser(), async (page) => {
        const keys = `36\r2\r7\r${kFast}`;
        await typeKeys(page, keys);
        assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
        assert.deepEqual(page.problems, []);
      }, { url: server.url });
    } finally {
      await server.close();
    }
  });

  test('the number entry refuses what the desktop refuses and takes Backspace', async () => {
    await withPage(browser(), async (page) => {
      // A letter, a second point, a plus sign and a space are refused; Backspace
      // takes the last character back; a lone minus sign waits for more. Each
      // entry is typed once the one before has been taken: a program kept
      // from its turn by a busy machine holds only 15 keys waiting.
      let keys = '';
      for (const entry of ['2a5\b4\r', '1.5.\b\b0\r', '- +.x2']) {
        keys += entry;
        await typeKeys(page, entry);
        assert.equal(await waitForScreen(page, referenceScreen(keys)), 0, JSON.stringify(keys));
      }
    });
  });
});

describe('the error dialog', () => {
  const answers = [
    { name: 'the Yes button', yes: true, answer: (page) => page.click('#error-yes') },
    { name: 'Return', yes: true, answer: (page) => page.keyboard.press('Enter') },
    { name: 'the No button', yes: false, answer: (page) => page.click('#error-no') },
    { name: 'Escape', yes: false, answer: (page) => page.keyboard.press('Escape') },
  ];
  for (const { name, yes, answer } of answers) {
    test(`Z = 6 reports error 5 at step 426; ${name} ${yes ? 'lets the run finish' : 'ends it'}`, async () => {
      await withPage(browser(), async (page) => {
        const keys = `6\r2\r5\r${kFast}`;
        await typeKeys(page, keys);
        const dialog = await dialogShown(page);
        assert.equal(dialog.title, 'Unhandled Error #5');
        assert.deepEqual(dialog.lines, ['Line:426', 'Illegal function call', 'Continue?']);
        await answer(page);
        const expected = referenceScreen(keys, '--on-error', yes ? 'continue' : 'end');
        assert.equal(await waitForScreen(page, expected), 0);
        if (yes) {
          assert.equal(await page.$eval('#run-again', (b) => b.hidden), true);
        } else {
          await waitForState(page, 'ended');
          assert.equal(await page.$eval('#run-again', (b) => b.hidden), false);
        }
      });
    });
  }

  test('Run again starts a new run in the same page', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, `6\r2\r5\r${kFast}`);
      await dialogShown(page);
      await page.click('#error-no');
      await waitForState(page, 'ended');
      await page.click('#run-again');
      await waitForState(page, 'running');
      const keys = `12\r1\r5\r${kFast}`;
      await typeKeys(page, keys);
      assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
    });
  });
});

describe('keys and controls', () => {
  const pauseLabel = (page) => page.$eval('#pause', (b) => b.textContent);

  // Waits until the canvas differs from `before`.
  async function changesFrom(page, before, message) {
    const deadline = Date.now() + 30000;
    while (differentPixels(await canvasScreen(page), before) === 0) {
      assert.ok(Date.now() < deadline, message);
      await sleep(100);
    }
  }

  // Once the canvas has stayed as it is over two steps' worth of time (a step
  // that was drawing has finished), it stays so for `milliseconds` more;
  // returns that screen. A run that is not held changes it every second; a
  // busy machine can only make that later.
  async function staysStill(page, milliseconds, message) {
    const deadline = Date.now() + 30000;
    let held;
    for (;;) {
      const first = await canvasScreen(page);
      await sleep(2000);
      held = await canvasScreen(page);
      if (differentPixels(held, first) === 0) break;
      assert.ok(Date.now() < deadline, message);
    }
    await sleep(milliseconds);
    assert.equal(differentPixels(await canvasScreen(page), held), 0, message);
    return held;
  }

  test('Pause holds the drawing, a key resumes it; the Pause key does both', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, '24\r2\r5\r');
      // The first pole-pair line stands, then a one-second step is drawn.
      await page.waitForFunction(() => {
        const pixel = document.getElementById('screen').getContext('2d').getImageData(32, 30, 1, 1).data;
        return pixel[0] === 0 && pixel[1] === 0xAA && pixel[2] === 0;
      }, { timeout: 30000 });
      await changesFrom(page, await canvasScreen(page), 'no step was drawn');
      await page.click('#pause');
      assert.equal(await pauseLabel(page), 'Resume');
      const held = await staysStill(page, 2000, 'the canvas changed while paused');
      await page.keyboard.type('x');
      assert.equal(await pauseLabel(page), 'Pause');
      await changesFrom(page, held, 'the drawing did not resume');
      // The keyboard's Pause key holds it too, and resumes it.
      await page.keyboard.press('Pause');
      assert.equal(await pauseLabel(page), 'Resume');
      const heldByKey = await staysStill(page, 1500, 'the Pause key did not hold it');
      await page.keyboard.press('Pause');
      await changesFrom(page, heldByKey, 'the Pause key did not resume it');
    });
  });

  test('the program takes its keys and leaves the browser its shortcuts', async () => {
    await withPage(browser(), async (page) => {
      const presses = [
        // [key, code, modifiers, taken by the program]
        ['2', 'Digit2', {}, true],
        ['Backspace', 'Backspace', {}, true],
        ['Tab', 'Tab', {}, false],  // moves to the next control
        ['Escape', 'Escape', {}, true],
        ['ArrowLeft', 'ArrowLeft', {}, true],
        ['@', 'KeyQ', { ctrlKey: true, altKey: true, modifierAltGraph: true }, true],  // AltGr+Q
        ['Shift', 'ShiftLeft', {}, false],
        ['r', 'KeyR', { ctrlKey: true }, false],  // reload
        ['f', 'KeyF', { ctrlKey: true }, false],  // find
        ['Tab', 'Tab', { ctrlKey: true }, false],  // next tab
        ['2', 'Digit2', { altKey: true }, false],  // second tab
        ['F5', 'F5', {}, false],  // reload
        ['F11', 'F11', {}, false],  // full screen
      ];
      for (const [key, code, modifiers, taken] of presses) {
        const prevented = await page.evaluate((init) => {
          const event = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
          document.getElementById('screen').dispatchEvent(event);
          return event.defaultPrevented;
        }, { key, code, ...modifiers });
        assert.equal(prevented, taken, `${JSON.stringify(modifiers)} ${key}`);
      }
    });
  });

  test('the on-screen keys alone run the whole program', async () => {
    await withPage(browser(), async (page) => {
      await page.click('#show-keys');
      const keys = `24\r2\r5\r${kFast}`;
      for (const key of keys) {
        const name = key === '\r' ? 'Enter' : key;
        await page.click(`#keypad button[data-key="${name}"]`);
      }
      assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
    });
  });

  test('the screen fills a 1280 x 800 window as far as its proportion allows', async () => {
    await withPage(browser(), async (page) => {
      const box = await page.evaluate(() => {
        const canvas = document.getElementById('screen').getBoundingClientRect();
        const stage = document.getElementById('stage').getBoundingClientRect();
        return { canvas: canvas.toJSON(), stage: stage.toJSON(), width: innerWidth, height: innerHeight };
      });
      const { canvas, stage } = box;
      assert.ok(canvas.left >= 0 && canvas.top >= 0, JSON.stringify(box));
      assert.ok(canvas.right <= box.width && canvas.bottom <= box.height, JSON.stringify(box));
      assert.ok(Math.abs(canvas.width / canvas.height - kWidth / kHeight) < 0.005, JSON.stringify(box));
      // As large as the stage allows: it touches two opposite sides.
      const fillsWidth = Math.abs(canvas.width - stage.width) < 1;
      const fillsHeight = Math.abs(canvas.height - stage.height) < 1;
      assert.ok(fillsWidth || fillsHeight, JSON.stringify(box));
      assert.ok(canvas.width > 1100, JSON.stringify(box));
    });
  });

  test('Full screen takes the whole page to full screen and back', async () => {
    await withPage(browser(), async (page) => {
      // The button's name follows the fullscreenchange event, which comes
      // after the document has changed its full-screen element.
      const label = () => page.$eval('#full-screen', (b) => b.textContent);
      const labelled = (text) => page.waitForFunction(
        (t) => document.getElementById('full-screen').textContent === t, { timeout: 30000 }, text)
        .catch(() => {});
      await page.click('#full-screen');
      await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
      await labelled('Leave full screen');
      assert.equal(await label(), 'Leave full screen');
      await page.click('#full-screen');
      await page.waitForFunction(() => document.fullscreenElement === null);
      await labelled('Full screen');
      assert.equal(await label(), 'Full screen');
      // The keys still reach the program.
      await typeKeys(page, '7');
      assert.equal(await waitForScreen(page, referenceScreen('7')), 0);
    });
  });

  test('Save picture downloads the screen as a PNG', async () => {
    await withPage(browser(), async (page) => {
      const keys = `24\r2\r5\r${kFast}`;
      await typeKeys(page, keys);
      const expected = referenceScreen(keys);
      assert.equal(await waitForScreen(page, expected), 0);
      assert.equal(differentPixels(await savedPicture(page), expected), 0);
    });
  });

  test('waiting at the end prompt keeps the page thread idle', async () => {
    await withPage(browser(), async (page) => {
      const keys = `24\r2\r5\r${kFast}`;
      await typeKeys(page, keys);
      assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
      await page.keyboard.type('x');  // the first wait ends: the end prompt
      await waitForEndPrompt(page);
      // The processor time of the page's thread (not the time its tasks
      // took, which a busy machine stretches) over five seconds.
      const session = await page.createCDPSession();
      await session.send('Performance.enable');
      const metrics = async () => Object.fromEntries(
        (await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
      const before = await metrics();
      await sleep(5000);
      const after = await metrics();
      const busy = (after.ThreadTime - before.ThreadTime) / (after.Timestamp - before.Timestamp);
      console.log(`main thread busy at the end prompt: ${(busy * 100).toFixed(3)} %`);
      assert.ok(busy < 0.005, `busy ${busy}`);
      // The prompt's key ends the program; the last screen stays.
      await page.keyboard.type('y');
      await waitForState(page, 'ended');
    });
  });
});
