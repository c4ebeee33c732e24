// How soon the page shows its first screen: the time from navigation to the
// first canvas that is not blank on the page shown (the page notes the
// moment itself: metrics.js), against a trivial page whose script only
// fills a 640 x 350 canvas, both opened from file:// in the same headless
// Chromium, in pairs (trivial, page, trivial, page, ...) so that a busy
// moment of the machine weighs on both. And the page's own tasks during its
// loading, from Chromium's trace: none should take over 50 ms. And the
// first contentful paint of the three: the canvas page, a copy of the page
// without its script, and the page.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser, pageUrl } from './support.mjs';

const kPairs = Number(process.env.SCHEMES_FIRST_FRAME_PAIRS ?? 15);

const kTrivialPage = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>A canvas</title></head>
<body><canvas id="screen" width="640" height="350"></canvas>
<script>
const context = document.getElementById('screen').getContext('2d', { alpha: false });
context.fillStyle = '#000055';
context.fillRect(0, 0, 640, 350);
context.fillStyle = '#55ffff';
context.fillRect(72, 0, 496, 14);
window.firstFrameAt = performance.now();
</script></body></html>
`;

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Hands `use` a new tab of the size the figures are measured at, not yet
// navigated, and closes it afterwards whatever happens.
async function inNewTab(browser, use) {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 1280, height: 800 });
    return await use(page);
  } finally {
    await page.close();
  }
}

const firstFrameShown = (page) =>
  page.waitForFunction(() => window.schemesPage?.firstFrameAt != null, { timeout: 30000 });

function firstFrame(browser, url) {
  return inNewTab(browser, async (page) => {
    await page.goto(url);
    await page.waitForFunction(() => (window.schemesPage?.firstFrameAt ?? window.firstFrameAt) != null,
                               { timeout: 30000 });
    return page.evaluate(() => window.schemesPage?.firstFrameAt ?? window.firstFrameAt);
  });
}

// The longest tasks on the page's main thread from navigation to its first
// frame, as Chromium's trace records them, longest first.
function loadingTasks(browser) {
  return inNewTab(browser, async (page) => {
    await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
    await page.goto(pageUrl);
    await firstFrameShown(page);
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
    const events = trace.traceEvents;
    // The page's renderer parsed the page; its main thread ran the parsing.
    const parse = events.find((e) => e.name === 'ParseHTML' && JSON.stringify(e.args).includes('schemes.html'));
    return events
      .filter((e) => e.ph === 'X' && e.name === 'RunTask' && e.pid === parse.pid && e.tid === parse.tid)
      .map((e) => e.dur / 1000)
      .sort((a, b) => b - a);
  });
}

// The page as it stands once shown, without a script: its HTML and style
// with its words written in, the canvas's first screen as a picture. What
// a browser takes to paint that is the floor of any page with this text
// and style, however its script is made.
function staticCopy(browser) {
  return inNewTab(browser, async (page) => {
    await page.goto(pageUrl);
    await firstFrameShown(page);
    return page.evaluate(() => {
      const copy = document.documentElement.cloneNode(true);
      delete copy.dataset.words;
      const picture = document.createElement('img');
      Object.assign(picture, { src: document.getElementById('screen').toDataURL(), width: 640, height: 350 });
      copy.querySelector('#screen').replaceWith(picture);
      for (const script of copy.querySelectorAll('script')) script.remove();
      return `<!doctype html>\n${copy.outerHTML}`;
    });
  });
}

// Navigation to the first contentful paint, as the browser reports it.
function firstContentfulPaint(browser, url) {
  return inNewTab(browser, async (page) => {
    await page.goto(url);
    const paint = () => performance.getEntriesByName('first-contentful-paint')[0]?.startTime;
    await page.waitForFunction(paint, { timeout: 30000 });
    return page.evaluate(paint);
  });
}

export async function measureFirstFrame() {
  const directory = mkdtempSync(path.join(tmpdir(), 'schemes-trivial-'));
  const trivialUrl = pathToFileURL(path.join(directory, 'canvas.html')).href;
  writeFileSync(path.join(directory, 'canvas.html'), kTrivialPage);
  const browser = await launchBrowser();
  const lines = [];
  try {
    // Both once first, so that neither pays for the browser's first load.
    await firstFrame(browser, trivialUrl);
    await firstFrame(browser, pageUrl);
    const trivial = [];
    const ours = [];
    const ratios = [];
    for (let i = 0; i < kPairs; i += 1) {
      trivial.push(await firstFrame(browser, trivialUrl));
      ours.push(await firstFrame(browser, pageUrl));
      ratios.push(ours[i] / trivial[i]);
    }
    const ms = (values) => `median ${median(values).toFixed(0)} ms, worst ${Math.max(...values).toFixed(0)} ms`;
    lines.push(`first frame after navigation, ${kPairs} pairs: the page ${ms(ours)}; ` +
               `a page that only fills a canvas ${ms(trivial)}`);
    lines.push(`  the page against it: median of the pair ratios ${median(ratios).toFixed(2)} times ` +
               `(worst pair ${Math.max(...ratios).toFixed(2)}, target 1.3 or less)`);
    const tasks = await loadingTasks(browser);
    lines.push(`  the page's main-thread tasks until its first frame: ${tasks.length}, the longest ` +
               `${tasks.slice(0, 4).map((t) => `${t.toFixed(1)} ms`).join(', ')} (target: none over 50 ms)`);
    // By the browser's first contentful paint: the canvas page, the page,
    // and the page's copy without its script beside them (how much of the
    // gap is the page's script, and how much any page with its text and
    // style would take).
    writeFileSync(path.join(directory, 'static.html'), await staticCopy(browser));
    const pages = { canvas: trivialUrl, copy: pathToFileURL(path.join(directory, 'static.html')).href, page: pageUrl };
    const paints = { canvas: [], copy: [], page: [] };
    for (const url of Object.values(pages)) await firstContentfulPaint(browser, url);
    for (let i = 0; i < kPairs; i += 1) {
      for (const [name, url] of Object.entries(pages)) paints[name].push(await firstContentfulPaint(browser, url));
    }
    const against = (name) => median(paints[name].map((value, i) => value / paints.canvas[i])).toFixed(2);
    lines.push(`first contentful paint, ${kPairs} rounds: the canvas page ${ms(paints.canvas)}; the page's ` +
               `HTML and style alone, its words written in, no script ${ms(paints.copy)} (${against('copy')} ` +
               `times the canvas page's, median of the ratios); the page ${ms(paints.page)} (${against('page')} times)`);
  } finally {
    await browser.close();
    rmSync(directory, { recursive: true, force: true });
  }
  return lines;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  for (const line of await measureFirstFrame()) console.log(line);
}
