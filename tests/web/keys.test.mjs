// Key presses in the page: for each key, where it was typed and what the
// program was doing, whether the page took the press from the browser
// (prevented its default) and whether it reached the program. What reached
// the program is read from the screen: the number entry's echo, the pace
// of the tracing, or the screen after the run goes on.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  canvasScreen, referenceScreen, sharedBrowser, sleep, typeKeys, waitForScreen, waitForState,
  withPage,
} from './support.mjs';

const browser = sharedBrowser();

// Eight '+' halve the pause eight times: the rest of a run takes a moment.
const kFast = '++++++++';
// Z = 6 stops at error 5 in the finish, with the error dialog.
const kDialogRun = `6\r2\r5\r${kFast}`;

const seven = { key: '7', code: 'Digit7' };
const plus = { key: '+', code: 'NumpadAdd' };
const ctrl = { ctrlKey: true };

// Presses a key as the browser reports it: a keydown at the target (the
// element focused first), with the page's own listeners. Returns whether
// the page prevented the browser's default.
async function press(page, where, init) {
  return page.evaluate((selector, eventInit) => {
    const target = selector === 'body' ? document.body : document.querySelector(selector);
    if (selector !== 'body') target.focus();
    const event = new KeyboardEvent('keydown', { ...eventInit, bubbles: true, cancelable: true });
    target.dispatchEvent(event);
    return event.defaultPrevented;
  }, where, init);
}

// A key that always reaches the entry: the 1, typed at the screen.
function typeOne(page) {
  return press(page, '#screen', { key: '1', code: 'Digit1' });
}

const kModifierNames = {
  ctrlKey: 'Ctrl', altKey: 'Alt', metaKey: 'Meta', shiftKey: 'Shift', isComposing: 'composing',
};
const kPlaces = {
  '#screen': 'the screen', body: 'the page', '#pause': 'the Pause button',
  '#show-keys': 'the Keys button', '#help': 'the Help button', '#help-close': 'the Help dialog',
  '#error-yes': 'the error dialog',
};

// "Ctrl+7 at the screen"; AltGr for the Ctrl and Alt it brings with it.
function describeRow(row) {
  const { init } = row;
  const modifiers = init.modifierAltGraph
    ? ['AltGr']
    : Object.keys(kModifierNames).filter((name) => init[name]).map((name) => kModifierNames[name]);
  const code = init.code.startsWith('Numpad') ? ` (${init.code})` : '';
  return `${[...modifiers, init.key].join('+')}${code} at ${kPlaces[row.where]}`;
}

// Whether the page shows exactly the screen schemes-render draws for these keys.
async function shows(page, keys) {
  return (await waitForScreen(page, referenceScreen(keys), 15000)) === 0;
}

// The number entry of Z holding 2. A key that reaches the program changes the
// echo as `reached` says; a 1 typed after it shows where the echo stands.
describe('during the entry of Z', () => {
  const rows = [
    { init: seven, where: '#screen', prevented: true, reached: '271' },
    { init: seven, where: 'body', prevented: true, reached: '271' },
    { init: { key: '7', code: 'Numpad7' }, where: '#screen', prevented: true, reached: '271' },
    { init: { key: 'Backspace', code: 'Backspace' }, where: '#screen', prevented: true, reached: '1' },
    { init: { key: 'Enter', code: 'Enter' }, where: '#screen', prevented: true, reached: '2\r1' },
    { init: seven, where: '#pause', prevented: false, reached: null },
    { init: seven, where: '#show-keys', prevented: false, reached: null },
    { init: { ...seven, ...ctrl }, where: '#screen', prevented: false, reached: null },
    { init: { ...seven, altKey: true }, where: '#screen', prevented: false, reached: null },
    { init: { ...seven, metaKey: true }, where: '#screen', prevented: false, reached: null },
    { init: { ...seven, isComposing: true }, where: '#screen', prevented: false, reached: null },
    // Tab moves between the page's controls; a number refuses it anyway.
    { init: { key: 'Tab', code: 'Tab' }, where: '#screen', prevented: false, reached: null },
  ];
  for (const row of rows) {
    test(`${describeRow(row)}: ${row.reached ? 'typed' : 'not typed'}`, async () => {
      await withPage(browser(), async (page) => {
        await typeKeys(page, '2');
        assert.equal(await press(page, row.where, row.init), row.prevented, 'prevented');
        await typeOne(page);
        assert.ok(await shows(page, row.reached ?? '21'), `the entry should read ${row.reached ?? '21'}`);
      });
    });
  }

  test('a key pressed with the Help dialog open does not reach the program', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, '2');
      await page.click('#help');
      await page.waitForSelector('#help-dialog[open]');
      assert.equal(await press(page, '#help-close', seven), false);
      await page.click('#help-close');
      await typeOne(page);
      assert.ok(await shows(page, '21'));
    });
  });
});

// Paused during the entry of Z holding 2: a key that reaches the program ends
// the pause and is not stored, so the 1 after it is typed; a key that does not
// reach it leaves the pause to the 1, which is not stored either.
describe('paused during the entry of Z', () => {
  const rows = [
    { init: seven, where: '#screen', prevented: true, reached: true },
    { init: seven, where: 'body', prevented: true, reached: true },
    { init: { key: 'Shift', code: 'ShiftLeft' }, where: '#screen', prevented: true, reached: true },
    { init: { key: 'Escape', code: 'Escape' }, where: '#screen', prevented: true, reached: true },
    // While paused the arrows are Step back and Step: the page's, not the program's.
    { init: { key: 'ArrowLeft', code: 'ArrowLeft' }, where: '#screen', prevented: true, reached: false },
    { init: { key: 'ArrowUp', code: 'ArrowUp' }, where: '#screen', prevented: true, reached: true },
    // F5 reaches the program and stays the browser's reload.
    { init: { key: 'F5', code: 'F5' }, where: '#screen', prevented: false, reached: true },
    // The Pause key again: it resumes.
    { init: { key: 'Pause', code: 'Pause' }, where: '#screen', prevented: true, reached: true },
    // AltGr+Q types @ on a German keyboard.
    {
      init: { key: '@', code: 'KeyQ', ctrlKey: true, altKey: true, modifierAltGraph: true },
      where: '#screen', prevented: true, reached: true,
    },
    { init: { key: 'Tab', code: 'Tab' }, where: '#screen', prevented: false, reached: false },
    { init: { ...seven, ...ctrl }, where: '#screen', prevented: false, reached: false },
    { init: seven, where: '#help', prevented: false, reached: false },
  ];
  for (const row of rows) {
    test(`${describeRow(row)}: ${row.reached ? 'ends the pause, not stored' : 'leaves the pause'}`, async () => {
      await withPage(browser(), async (page) => {
        await typeKeys(page, '2');
        await page.click('#pause');
        assert.equal(await press(page, row.where, row.init), row.prevented, 'prevented');
        await typeOne(page);
        assert.ok(await shows(page, row.reached ? '21' : '2'));
      });
    });
  }

  test('the 7 that ends a pause is not typed: the run is that of the keys without it', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, '2');
      await page.keyboard.press('Pause');
      await typeKeys(page, '7');
      await typeKeys(page, `4\r2\r5\r${kFast}`);
      assert.equal(await waitForScreen(page, referenceScreen(`24\r2\r5\r${kFast}`)), 0);
    });
  });
});

// Tracing 24/2/5 at a second a step: eight '+' that reach the program finish
// the drawing in a moment; without them the 66 steps take over a minute.
describe('while the phases are traced', () => {
  const finished = () => referenceScreen(`24\r2\r5\r${kFast}`);
  const rows = [
    { init: plus, where: '#screen', prevented: true, reached: true },
    { init: { key: '+', code: 'Equal', shiftKey: true }, where: 'body', prevented: true, reached: true },
    // Ctrl and + zooms the page.
    { init: { ...plus, ...ctrl }, where: '#screen', prevented: false, reached: false },
    { init: plus, where: '#show-keys', prevented: false, reached: false },
  ];
  for (const row of rows) {
    test(`${describeRow(row)}: ${row.reached ? 'speeds the drawing up' : 'changes nothing'}`, async () => {
      await withPage(browser(), async (page) => {
        await typeKeys(page, '24\r2\r5\r');
        // The first pole-pair line stands: the tracing has begun.
        await page.waitForFunction(() => {
          const pixel = document.getElementById('screen').getContext('2d')
            .getImageData(32, 30, 1, 1).data;
          return pixel[0] === 0 && pixel[1] === 0xAA && pixel[2] === 0;
        }, { timeout: 30000 });
        for (let i = 0; i < kFast.length; i += 1) {
          assert.equal(await press(page, row.where, row.init), row.prevented, 'prevented');
        }
        if (row.reached) {
          assert.equal(await waitForScreen(page, finished(), 30000), 0);
        } else {
          // Three one-second steps' worth: far from the 66 of the whole.
          await sleep(3000);
          assert.notEqual(await waitForScreen(page, finished(), 0), 0, 'the drawing went fast');
        }
      });
    });
  }
});

// The error dialog of Z = 6 is open: no key reaches the program. After Yes
// the run goes on to its wait for a key after the drawing; a key that had
// reached it would end that wait at once and bring the end prompt.
describe('with the error dialog open', () => {
  const rows = [
    { init: seven, where: '#error-yes', prevented: false },
    { init: seven, where: '#screen', prevented: false },
    { init: { key: 'Escape', code: 'Escape' }, where: '#screen', prevented: false },
    // Return in the dialog answers it: Yes.
    { init: { key: 'Enter', code: 'Enter' }, where: '#error-yes', prevented: true },
  ];
  for (const row of rows) {
    test(`${describeRow(row)}: not for the program`, async () => {
      await withPage(browser(), async (page) => {
        await typeKeys(page, kDialogRun);
        await page.waitForSelector('#error-dialog[open]', { timeout: 30000 });
        assert.equal(await press(page, row.where, row.init), row.prevented, 'prevented');
        if (await page.$eval('#error-dialog', (d) => d.open)) await page.click('#error-yes');
        const expected = referenceScreen(kDialogRun, '--on-error', 'continue');
        assert.equal(await waitForScreen(page, expected), 0, 'the run should wait for a key');
      });
    });
  }
});

describe('after the run has ended', () => {
  test('a key is not for the program, nor for the next run', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, kDialogRun);
      await page.waitForSelector('#error-dialog[open]', { timeout: 30000 });
      await page.click('#error-no');
      await waitForState(page, 'ended');
      const last = await canvasScreen(page);
      assert.equal(await press(page, '#screen', seven), false, 'prevented');
      assert.equal(await press(page, 'body', { key: 'Enter', code: 'Enter' }), false, 'prevented');
      assert.ok(last.equals(await canvasScreen(page)));
      await page.click('#run-again');
      await waitForState(page, 'running');
      await typeOne(page);
      assert.ok(await shows(page, '1'));
    });
  });
});
