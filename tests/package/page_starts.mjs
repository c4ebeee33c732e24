// The installed page as a student opens it: the address given, in headless
// Chromium; its program starts, takes the keys typed and draws the screen
// that the build's schemes-render draws for them, with no error raised.
//   node tests/package/page_starts.mjs ADDRESS
// (SCHEMES_RENDER names the schemes-render to compare with.)
import assert from 'node:assert/strict';

import { launchBrowser, referenceScreen, typeKeys, waitForScreen, waitForState } from '../web/support.mjs';

const [address] = process.argv.slice(2);
const keys = '24\r2\r5\r++++++';
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(address);
  await waitForState(page, 'running');
  await page.focus('#screen');
  await typeKeys(page, keys);
  assert.equal(await waitForScreen(page, referenceScreen(keys)), 0, 'the screen of 24, 2, 5');
  assert.deepEqual(problems, [], 'errors raised by the page');
  console.log(`${address}: the program started and drew 24, 2, 5 as schemes-render does`);
} finally {
  await browser.close();
}
