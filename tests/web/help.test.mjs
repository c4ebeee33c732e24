// The Help button and its dialog, by mouse and by keyboard.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { referenceScreen, sharedBrowser, typeKeys, waitForScreen, withPage } from './support.mjs';

const browser = sharedBrowser();

const helpOpen = (page) => page.$eval('#help-dialog', (d) => d.open);
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

test('by mouse: Help opens the whole help, Close shuts it', async () => {
  await withPage(browser(), async (page) => {
    await page.click('#help');
    assert.equal(await helpOpen(page), true);
    const help = await page.$eval('#help-dialog', (d) => ({
      title: d.querySelector('h2').textContent,
      headings: [...d.querySelectorAll('h3')].map((h) => h.textContent),
      empty: [...d.querySelectorAll('[data-word]')].filter((e) => !e.textContent.trim()).length,
      text: d.textContent,
    }));
    assert.equal(help.title, 'Help');
    assert.deepEqual(help.headings, [
      'The three numbers', 'The values on row 3', 'Reading the diagram', 'Keys', 'The page\'s controls',
    ]);
    assert.equal(help.empty, 0);
    // The examples and what row 3 shows for the first of them.
    for (const words of ['24, 2, 5', '36, 2, 7', '48, 4, 5', 'y1= 5, z= 12 and m = 4', 'Z / p\'',
                         'Z / (3 p\')', 'U white, V light red, W light blue', '⊗', '⊙', 'U1', 'W2',
                         // What a lecturer reads beside the values, and what is easily misread.
                         'τ = Z / (2 p\')', 'y1/τ = 5/6', 'y1/τ = 7/9', 'α = p\' · 360° / Z', 'α = 20°',
                         '240° electrical', 'not the number of phases m', 'not the slot count Z',
                         'U black, V dark red, W blue', 'the smaller circles at the ends of the leads',
                         'reference direction from U1 to U2', 'shortens the end connections']) {
      assert.ok(help.text.includes(words), words);
    }
    // The dialog is modal: the help is all a click can reach.
    await page.click('#help-close');
    assert.equal(await helpOpen(page), false);
    assert.equal(await focused(page), 'help');
  });
});

test('by keyboard: Enter or Space opens it, Escape closes it, the focus goes back, the program gets no key', async () => {
  await withPage(browser(), async (page) => {
    for (const opener of ['Enter', 'Space']) {
      await page.focus('#help');
      await page.keyboard.press(opener);
      assert.equal(await helpOpen(page), true, opener);
      assert.equal(await focused(page), 'help-close');
      await typeKeys(page, '24');
      await page.keyboard.press('Escape');
      assert.equal(await helpOpen(page), false);
      assert.equal(await focused(page), 'help');
    }
    // Opened from the screen with the mouse and closed with Escape, the
    // keyboard is the program's again.
    await page.focus('#screen');
    await page.evaluate(() => document.getElementById('help').click());
    await page.keyboard.press('Escape');
    assert.equal(await focused(page), 'screen');
    await typeKeys(page, '7');
    assert.equal(await waitForScreen(page, referenceScreen('7')), 0);
  });
});
