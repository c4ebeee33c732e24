// Takes the README's pictures of the page again, in headless Chromium, from
// the page that ./scripts/build-web.sh built (or SCHEMES_PAGE):
//   node tests/web/page_pictures.mjs [folder]   (default: docs)
// Each picture is 24 / 2 / 5 drawn to the end, the timeline moved back to a
// step of phase V so that the caption, the table and the pace are shown as
// a lecturer sees them; the print view's answer sheet of the same; and the
// teacher's dialog for a course platform.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  launchBrowser, moveTimeline, pageUrl, sleep, typeKeys, waitForTimelineEnd,
} from './support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const folder = path.resolve(process.argv[2] ?? path.join(root, 'docs'));

const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const pictures = [
  // [file, viewport, the page's query, the position the timeline shows]
  ['page-laptop.png', { width: 1366, height: 768 }, '', 30],
  ['page-light.png', { width: 1366, height: 768 }, '?palette=light', 44],
  ['page-phone-sideways.png', { ...phone, width: 844, height: 390 }, '', 30],
  ['page-phone-upright.png', { ...phone, width: 390, height: 844 }, '', 30],
];

mkdirSync(folder, { recursive: true });
const browser = await launchBrowser();
try {
  for (const [file, viewport, query, position] of pictures) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(`${pageUrl}?lang=en${query.replace('?', '&')}`);
    await page.waitForFunction(() => document.body.dataset.state === 'running');
    await page.evaluate(() => { document.getElementById('table-panel').open = true; });
    // Eight + keys, then the pace shown is that of a lecture: three - keys.
    await typeKeys(page, '24\r2\r5\r++++++++---');
    await waitForTimelineEnd(page, 66, 60000);
    await moveTimeline(page, position);
    await page.evaluate(() => document.getElementById('screen').blur());
    await sleep(500);
    await page.screenshot({ path: path.join(folder, file) });
    console.log(path.join(folder, file));
    await page.close();
  }
  // The answer sheet as the print view lays it out: an A4 landscape sheet's
  // printable area (277 x 190 mm) at 96 pixels an inch, on white.
  const page = await browser.newPage();
  await page.setViewport({ width: 1047, height: 718 });
  await page.goto(`${pageUrl}?lang=en&z=24&p=2&y1=5&speed=6`);
  await waitForTimelineEnd(page, 66, 60000);
  await page.emulateMediaType('print');
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  await sleep(500);
  await page.screenshot({ path: path.join(folder, 'page-print.png') });
  console.log(path.join(folder, 'page-print.png'));
  await page.close();
  // The teacher's dialog, For a course platform…, over the page with a
  // winding drawn, set for a course's assignment.
  const dialogPage = await browser.newPage();
  await dialogPage.setViewport({ width: 1366, height: 768 });
  await dialogPage.goto(`${pageUrl}?lang=en&z=24&p=2&y1=5&speed=6`);
  await waitForTimelineEnd(dialogPage, 66, 60000);
  await dialogPage.evaluate(() => { document.getElementById('table-panel').open = true; });
  await dialogPage.click('#course-open');
  await dialogPage.evaluate(() => {
    const values = { title: 'Stator windings: week 3', set: '24/2/5, 36/2/7', practice: 'U', mastery: '70' };
    for (const [name, value] of Object.entries(values)) document.getElementById(`course-${name}`).value = value;
  });
  await dialogPage.focus('#course-download');
  await sleep(500);
  await dialogPage.screenshot({ path: path.join(folder, 'course-dialog.png') });
  console.log(path.join(folder, 'course-dialog.png'));
  await dialogPage.close();
} finally {
  await browser.close();
}
