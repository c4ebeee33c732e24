// Takes the README's picture of the page in Arabic: 24 / 2 / 5 traced to
// the end at top speed, the winding table open, right to left around the
// program's screen.
//   node tests/web/arabic_page_picture.mjs [docs/page-arabic.png]
// (SCHEMES_PAGE names the page; by default the one the build writes.)
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser, pageUrl } from './support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const output = path.resolve(process.argv[2] ?? path.join(root, 'docs/page-arabic.png'));

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 760 });
  await page.goto(`${pageUrl}?lang=ar&z=24&p=2&y1=5&speed=6`);
  await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 30000 });
  await page.evaluate(() => { document.getElementById('table-panel').open = true; });
  // The last step drawn: the table ends with W's second terminal.
  await page.waitForFunction(() => /W2/.test(document.getElementById('winding-table').textContent),
                             { timeout: 60000 });
  // The caption's last sentence is up (it changes at most twice a second).
  await page.waitForFunction(() => /W2/.test(document.getElementById('caption').textContent), { timeout: 30000 });
  await page.evaluate(() => document.activeElement?.blur());
  await page.screenshot({ path: output });
  console.log(output);
} finally {
  await browser.close();
}
