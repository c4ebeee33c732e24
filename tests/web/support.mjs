// Helpers for driving the Schemes page in headless Chromium and comparing
// its canvas with the screen that schemes-render draws for the same keys.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { gzipSync } from 'node:zlib';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pagePath =
  process.env.SCHEMES_PAGE ?? path.join(root, 'build/web/console/web/schemes.html');
export const renderPath = process.env.SCHEMES_RENDER ?? path.join(root, 'build/test/schemes-render');
export const pageUrl = pathToFileURL(pagePath).href;
// The packages for course platforms that scripts/build-course.sh writes.
export const courseDirectory = process.env.SCHEMES_COURSE ?? path.join(root, 'build/course');

export const kWidth = 640;
export const kHeight = 350;

// Debian's Chromium, headless, on a machine whose network is closed.
export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-features=Translate,MediaRouter', '--mute-audio', '--disable-dev-shm-usage',
    ],
  });
}

// One browser for the tests of a file: started before them, closed after.
// Returns a function that gives it.
export function sharedBrowser() {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });
  return () => browser;
}

// Opens the page, waits until its program has started, and hands it to
// `use`; the page is closed afterwards whatever happens. `prepare(page)`, if
// given, runs before the page is loaded. The page must have raised no error.
export async function withPage(browser, use, { url = pageUrl, viewport, prepare } = {}) {
  const page = await openPage(browser, url, viewport, prepare);
  try {
    await use(page);
    assert.deepEqual(page.problems, [], 'errors raised by the page');
  } finally {
    await page.close();
  }
}

async function openPage(browser, url, viewport = { width: 1280, height: 800 }, prepare = null) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.problems = problems;
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForState(page, 'running');
  return page;
}

// Waits for the page's state (running, ended); the timeout is only how long
// a busy machine may take.
export async function waitForState(page, state, timeout = 30000) {
  await page.waitForFunction((s) => document.body.dataset.state === s, { timeout }, state);
}

// The ink of the bottom text row (y 336 to 349): 1 where a pixel differs
// from the row's last one, which the prompt's text never reaches; the same
// in any palette.
function bottomRowInk(rgba) {
  const ink = [];
  for (let y = 336; y < kHeight; y += 1) {
    const last = (y * kWidth + kWidth - 1) * 4;
    for (let x = 0; x < kWidth; x += 1) {
      const i = (y * kWidth + x) * 4;
      ink.push(rgba[i] === rgba[last] && rgba[i + 1] === rgba[last + 1] &&
               rgba[i + 2] === rgba[last + 2] ? 0 : 1);
    }
  }
  return ink.join('');
}

// "Press any key to continue" on the bottom row, as schemes-render draws it
// at the end of a run (each of the 66 tracing steps of 24, 2, 5 takes a key,
// the wait after the drawing the next).
let endPromptInk = null;

// Waits until the end prompt shows: from then on a key ends the run (the
// keys typed before it are discarded).
export async function waitForEndPrompt(page, timeout = 30000) {
  endPromptInk ??= bottomRowInk(referenceScreen(`24\r2\r5\r${' '.repeat(66)}x`));
  const deadline = Date.now() + timeout;
  while (bottomRowInk(await canvasScreen(page)) !== endPromptInk) {
    if (Date.now() > deadline) throw new Error('the end prompt did not appear');
    await sleep(100);
  }
}

// After the drawing: a key brings the end prompt, which first discards the
// keys already waiting; the next key ends the run.
export async function endRun(page) {
  await typeKeys(page, 'x');
  await waitForEndPrompt(page);
  await typeKeys(page, 'y');
  await waitForState(page, 'ended');
}

// Moves the timeline to `position` as a user drags it there.
export async function moveTimeline(page, position) {
  await page.evaluate((value) => {
    const range = document.getElementById('timeline');
    range.value = String(value);
    range.dispatchEvent(new Event('input', { bubbles: true }));
  }, position);
}

// Waits until the timeline's end (the tracing steps drawn) reaches `steps`.
export async function waitForTimelineEnd(page, steps, timeout = 30000) {
  await page.waitForFunction((n) => Number(document.getElementById('timeline').max) >= n,
                             { timeout }, steps);
}

// Waits until the caption ends with `sentence` (a step's sentence, after
// whatever the timeline says of the screen it shows); fails showing the
// caption as it stands.
export async function captionEndsWith(page, sentence, timeout = 30000) {
  try {
    await page.waitForFunction((s) => document.getElementById('caption').textContent.endsWith(s),
                               { timeout, polling: 20 }, sentence);
  } catch {
    assert.equal(await page.$eval('#caption', (p) => p.textContent), sentence);
  }
}

// Types keys as a user would: characters, and \r for Enter, \b for Backspace.
export async function typeKeys(page, keys) {
  for (const key of keys) {
    if (key === '\r') await page.keyboard.press('Enter');
    else if (key === '\b') await page.keyboard.press('Backspace');
    else await page.keyboard.type(key);
  }
}

// The screen schemes-render draws for the same keys, as RGBA bytes; with
// --scale N among the options, N times as wide and high.
export function referenceScreen(keys, ...options) {
  const directory = mkdtempSync(path.join(tmpdir(), 'schemes-web-'));
  try {
    const picture = path.join(directory, 'screen.png');
    const escaped = keys.replaceAll('\\', '\\\\').replaceAll('\r', '\\r').replaceAll('\b', '\\b');
    execFileSync(renderPath, [`--keys=${escaped}`, '-o', picture, ...options], { stdio: 'pipe' });
    const png = PNG.sync.read(readFileSync(picture));
    const scaleAt = options.indexOf('--scale');
    const scale = scaleAt >= 0 ? Number(options[scaleAt + 1]) : 1;
    if (png.width !== kWidth * scale || png.height !== kHeight * scale) {
      throw new Error('unexpected picture size');
    }
    return Buffer.from(png.data);
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

// In the page: a canvas's pixels, as RGBA bytes in base64.
export function canvasInBase64(canvasId) {
  const canvas = document.getElementById(canvasId);
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  }
  return btoa(text);
}

// The canvas's pixels, as RGBA bytes: the screen's, or another canvas's.
export async function canvasScreen(page, id = 'screen') {
  return Buffer.from(await page.evaluate(canvasInBase64, id), 'base64');
}

// Clicks Save picture at the scale chosen (1, 2 or 4) and gives the PNG it
// downloads, as RGBA bytes.
export async function savedPicture(page, scale = 1) {
  const directory = mkdtempSync(path.join(tmpdir(), 'schemes-download-'));
  const name = scale === 1 ? 'scheme.png' : `scheme-${scale}x.png`;
  try {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: directory });
    await page.select('#picture-scale', String(scale));
    await page.click('#save-picture');
    let files = [];
    for (const deadline = Date.now() + 30000; !files.includes(name) && Date.now() < deadline;) {
      await sleep(100);
      files = readdirSync(directory);
    }
    if (!files.includes(name)) throw new Error(`nothing downloaded: ${files}`);
    const png = PNG.sync.read(readFileSync(path.join(directory, name)));
    if (png.width !== kWidth * scale || png.height !== kHeight * scale) {
      throw new Error(`unexpected picture size ${png.width} x ${png.height}`);
    }
    return Buffer.from(png.data);
  } finally {
    rmSync(directory, { recursive: true, force: true });
  }
}

export function differentPixels(a, b) {
  if (a.length !== b.length) return Math.max(a.length, b.length) / 4;
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) {
      count += 1;
    }
  }
  return count;
}

// Waits until the canvas shows `expected`; returns how many pixels differ
// at the end (0 when it came to show it).
export async function waitForScreen(page, expected, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const differing = differentPixels(await canvasScreen(page), expected);
    if (differing === 0 || Date.now() > deadline) return differing;
    await sleep(150);
  }
}

export function sleep(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// Waits a run's pace (its pause before each step, in seconds) and two of
// the page's frames more: a step that was under way, or that a hold failed
// to hold, has been drawn by then. For checking that nothing more is drawn.
export async function waitAPace(page, seconds) {
  await sleep(seconds * 1000);
  await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(resolve));
  }));
}

// Serves the page on 127.0.0.1 at a free port, as any static web host would;
// `compressed`: gzip-compressed to a browser that accepts it, as most do.
// `scriptFirst`: a script that stands in the page's head, before anything of
// its own runs.
export async function servePage({ compressed = false, scriptFirst = null } = {}) {
  let body = readFileSync(pagePath);
  if (scriptFirst) {
    const charset = '<meta charset="utf-8">';
    const text = body.toString('utf8');
    if (!text.includes(charset)) throw new Error('the page has no charset to put the script after');
    body = Buffer.from(text.replace(charset, () => `${charset}\n<script>${scriptFirst}</script>`), 'utf8');
  }
  const gzipped = gzipSync(body, { level: 9 });
  const server = http.createServer((request, response) => {
    const { pathname } = new URL(request.url, 'http://127.0.0.1');
    if (pathname === '/' || pathname === '/schemes.html') {
      const headers = { 'Content-Type': 'text/html; charset=utf-8' };
      if (compressed && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        response.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' });
        response.end(gzipped);
      } else {
        response.writeHead(200, headers);
        response.end(body);
      }
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/schemes.html`,
    close: () => {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
