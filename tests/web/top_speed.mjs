// Times a run of the page at top speed: from the last Enter of the number
// entry to the program's wait for a key after the drawing, in wall time and
// in the page's main-thread time. Two ways to top speed:
//   '+' x 15: the pause is 1/32768 s, so each step waits for the browser's
//             shortest timer;
//   flat out: '+' typed in batches until the pause is 0 (150 halvings), so
//             that the steps follow one another without any wait.
// Run on its own (SCHEMES_PAGE picks the page): node top_speed.mjs
import { pathToFileURL } from 'node:url';

import { launchBrowser, pageUrl, sleep, typeKeys } from './support.mjs';

export async function timeRun(browser, { z, p, y1, flatOut }, url = pageUrl) {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === 'running');
    await page.focus('#screen');
    await typeKeys(page, `${z}\r${p}\r${y1}`);
    await sleep(300);  // the entry takes the last digit and waits for Enter
    // After the Enter the program next waits for a key when the drawing is done.
    await page.evaluate(() => {
      const page = window.schemesPage;
      const nextInput = page.nextInput;
      window.drawingEnded = null;
      window.drawingStarts = performance.now();
      page.nextInput = () => {
        if (window.drawingEnded === null) window.drawingEnded = performance.now();
        return nextInput();
      };
    });
    const before = await page.metrics();
    await typeKeys(page, '\r');
    if (flatOut) {
      // The key buffer holds 15 keys and the tracer takes one a step: the
      // first 14 halvings take about a second, then each step only a few ms.
      await typeKeys(page, '+'.repeat(14));
      await sleep(1500);
      for (let batch = 0; batch < 12; batch += 1) {
        await typeKeys(page, '+'.repeat(14));
        await sleep(150);
      }
    } else {
      await typeKeys(page, '+'.repeat(15));
    }
    await page.waitForFunction(() => window.drawingEnded !== null, { timeout: 600000, polling: 50 });
    const after = await page.metrics();
    const wall = await page.evaluate(() => window.drawingEnded - window.drawingStarts);
    return { wallSeconds: wall / 1000, mainThreadSeconds: after.TaskDuration - before.TaskDuration };
  } finally {
    await page.close();
  }
}

export const kTopSpeedRuns = [
  { name: '96 / 1 / 41, \'+\' x 15', z: 96, p: 1, y1: 41, flatOut: false },
  { name: '996 / 1 / 415, \'+\' x 15', z: 996, p: 1, y1: 415, flatOut: false },
  { name: '996 / 1 / 415, flat out', z: 996, p: 1, y1: 415, flatOut: true },
];

// The median of `times` runs of each kind, as lines of text.
export async function measureTopSpeed(times = 5) {
  const browser = await launchBrowser();
  const lines = [];
  try {
    for (const run of kTopSpeedRuns) {
      const results = [];
      for (let i = 0; i < times; i += 1) results.push(await timeRun(browser, run));
      const median = (key) => results.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(times / 2)];
      lines.push(`${run.name}: drawing ${median('wallSeconds').toFixed(2)} s, ` +
                 `page main thread busy ${median('mainThreadSeconds').toFixed(2)} s (median of ${times})`);
    }
  } finally {
    await browser.close();
  }
  return lines;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  for (const line of await measureTopSpeed()) console.log(line);
}
