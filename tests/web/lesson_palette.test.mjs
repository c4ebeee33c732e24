// The light palette on the page: the screen schemes-render draws with
// --palette light, switched at any time, in the timeline's screens and in
// the saved picture; and its figures measured on the canvas: every colour
// drawn at least 4.5 : 1 against the white background, the three phases at
// least 20 apart in CIEDE2000.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { ciede2000, cielab, contrastRatio } from './colour_figures.mjs';
import {
  canvasScreen, differentPixels, moveTimeline, pageUrl, referenceScreen, savedPicture,
  sharedBrowser, typeKeys, waitForScreen, waitForTimelineEnd, withPage,
} from './support.mjs';

const kValues = '24\r2\r5\r';
const kFast = '++++++++';

const browser = sharedBrowser();

const colourKey = (pixels, i) => (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
const rgbOf = (key) => [(key >> 16) & 255, (key >> 8) & 255, key & 255];
const hex = (key) => `#${key.toString(16).padStart(6, '0')}`;

// How many pixels show each colour.
function colourCounts(pixels) {
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += 4) {
    const key = colourKey(pixels, i);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return counts;
}

// The colours drawn over what was there before, as the second screen shows
// them; pixels cleared to the background do not count.
function newColours(before, after, background) {
  const colours = new Set();
  for (let i = 0; i < after.length; i += 4) {
    const colour = colourKey(after, i);
    if (colour !== colourKey(before, i) && colour !== background) colours.add(colour);
  }
  return [...colours];
}

describe('the light palette', () => {
  test('its figures, measured on the canvas', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, kValues + kFast);
      await waitForTimelineEnd(page, 66);
      assert.equal(await page.$eval('#timeline', (r) => Number(r.max)), 66);
      const screens = [];
      // The grid (with the speed hint still on row 2), each phase traced
      // (the last step of W is left out: the slot numbers are printed again
      // after it), and the end: the live screen, the run finished, its
      // margins cleared. Each is read once the canvas shows it.
      for (const position of [0, 22, 44, 65, 66]) {
        const steps = position < 66 ? ['--steps', String(position)] : [];
        await moveTimeline(page, position);
        assert.equal(await waitForScreen(page, referenceScreen(kValues + kFast, ...steps, '--palette', 'light')), 0,
                     `position ${position}`);
        screens.push(await canvasScreen(page));
      }

      const counts = colourCounts(Buffer.concat(screens));
      const background = [...counts].sort((a, b) => b[1] - a[1])[0][0];
      assert.equal(hex(background), '#ffffff');
      const drawn = [...counts.keys()].filter((key) => key !== background);
      assert.ok(drawn.length >= 4, drawn.map(hex).join(' '));
      const ratios = drawn.map((colour) => contrastRatio(rgbOf(colour), rgbOf(background)));
      drawn.forEach((colour, i) => assert.ok(ratios[i] >= 4.5, `${hex(colour)}: ${ratios[i].toFixed(2)} : 1`));

      // What each phase adds is drawn in its one colour.
      const phases = [1, 2, 3].map((phase) => newColours(screens[phase - 1], screens[phase], background));
      for (const colours of phases) assert.equal(colours.length, 1, colours.map(hex).join(' '));
      const [u, v, w] = phases.map(([colour]) => cielab(rgbOf(colour)));
      const differences = [['U V', u, v], ['U W', u, w], ['V W', v, w]].map(
        ([name, first, second]) => [name, ciede2000(first, second)]);
      for (const [name, difference] of differences) assert.ok(difference >= 20, `${name}: ${difference.toFixed(1)}`);
      console.log(`light palette on the canvas: ${drawn.length} colours drawn, contrast ` +
                  `${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)} : 1; phases ` +
                  `${phases.map(([colour]) => hex(colour)).join(' ')}, CIEDE2000 ` +
                  differences.map(([name, d]) => `${name} ${d.toFixed(1)}`).join(', '));
      assert.deepEqual(page.problems, []);
    }, { url: `${pageUrl}?palette=light` });
  });

  test('switches at any time, the timeline\'s screens too, and Save picture saves what is shown', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, kValues);
      await waitForTimelineEnd(page, 2);
      await page.click('#pause');
      // Held: no step is drawn from now on.
      await page.waitForFunction(() => window.Module._schemes_web_paused() !== 0, { timeout: 30000 });
      // The timeline follows the steps once a frame.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const steps = Number(await page.$eval('#timeline', (r) => r.max));
      const live = (palette) => referenceScreen(kValues, '--steps', String(steps), '--palette', palette);
      await page.select('#palette', 'light');
      assert.equal(await waitForScreen(page, live('light')), 0);
      await moveTimeline(page, 1);
      const back = referenceScreen(kValues, '--steps', '1', '--palette', 'light');
      assert.equal(await waitForScreen(page, back), 0);
      assert.equal(differentPixels(await savedPicture(page), back), 0);
      await page.select('#palette', 'standard');
      assert.equal(await waitForScreen(page, referenceScreen(kValues, '--steps', '1')), 0);
      await moveTimeline(page, steps);
      assert.equal(await waitForScreen(page, live('standard')), 0);
      assert.deepEqual(page.problems, []);
    });
  });
});
