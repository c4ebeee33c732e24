// The page shows the program's first screen as soon as it is written, before
// the program is loaded: the same pixels schemes-render draws when the
// program first waits for a key, in the palette the link asks for, and
// nothing for a link whose values the program types at once.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  canvasScreen, differentPixels, kHeight, kWidth, pageUrl, referenceScreen, sharedBrowser,
} from './support.mjs';

const browser = sharedBrowser();

// The page with its program never loaded, once its words are written (the
// moment it becomes visible); returns the canvas then.
async function screenWithoutProgram(query) {
  const page = await browser().newPage();
  try {
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.evaluateOnNewDocument(() => {
      WebAssembly.instantiateStreaming = () => new Promise(() => {});
    });
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(`${pageUrl}${query}`);
    await page.waitForFunction(() => !('words' in document.documentElement.dataset), { timeout: 30000 });
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'loading',
                 'the program must not have started');
    assert.deepEqual(problems, []);
    return await canvasScreen(page);
  } finally {
    await page.close();
  }
}

function oneColour(pixels) {
  const first = pixels.readUInt32LE(0);
  for (let i = 4; i < pixels.length; i += 4) if (pixels.readUInt32LE(i) !== first) return false;
  return true;
}

describe('the first screen, before the program is loaded', () => {
  for (const [query, options] of [
    ['', []],
    ['?palette=light', ['--palette', 'light']],
    ['?lang=ar', []],
    ['?practice=1&speed=2', []],
  ]) {
    test(`${query || 'a plain link'}: the program's first screen`, async () => {
      const expected = referenceScreen('', ...options);
      assert.equal(differentPixels(await screenWithoutProgram(query), expected), 0);
    });
  }

  test('a link that types values: nothing until the program draws them', async () => {
    const screen = await screenWithoutProgram('?z=24&p=2&y1=5');
    assert.equal(screen.length, kWidth * kHeight * 4);
    assert.ok(oneColour(screen), 'the canvas must still be blank');
  });
});
