// A student who types at once: 42 Enter 1 Enter 17 Enter from the moment
// the page shows its first screen, before the program reads a key. The
// page keeps those keys, in order, and hands them to the program when it
// starts, as the console's key buffer keeps what is typed ahead: the run is
// the one typed, its caption says so, and its finished screen is the one
// schemes-render draws for the same keys. In Chromium and in WebKit, each
// with the page slowed so that it takes long to start and the keys come
// while it does.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  canvasInBase64, differentPixels, launchBrowser, pageUrl, referenceScreen, servePage, sleep,
  typeKeys,
} from './support.mjs';
import { launchWebKit, webKitTab } from './webkit.mjs';

const kValues = '42\r1\r17\r';
const kFast = '++++++++';
const kGridSaid = 'Z = 42, p\' = 1, y1 = 17: the slots are drawn and numbered; phase U comes next.';
const kFinishedName = 'Winding diagram for Z = 42, p\' = 1, y1 = 17: all three phases traced';

// In the page, once its first screen shows: every text the caption shows
// from now on, and the page's state as each key comes (loading until its
// first run starts).
function recordCaptionsAndKeys() {
  const element = document.getElementById('caption');
  window.captions = [];
  new MutationObserver(() => window.captions.push(element.textContent))
    .observe(element, { childList: true, characterData: true, subtree: true });
  window.keysCame = [];
  window.addEventListener('keydown', (event) => window.keysCame.push([event.key, document.body.dataset.state]),
                          true);
}

// Polls `fn` in the page until it gives something true; a navigation under
// way may make a poll fail, which only means not yet.
async function until(tab, fn, what, timeout = 60000) {
  for (const deadline = Date.now() + timeout; ;) {
    try {
      const value = await tab.run(fn);
      if (value) return value;
    } catch {
      // The page is not there yet.
    }
    if (Date.now() > deadline) throw new Error(`${what} did not come`);
    await sleep(20);
  }
}

// The keys from the first screen on; then, once the grid is drawn, the
// speed keys, so that the tracing is soon over, with the page at full speed
// again: only its start needs to be slow. `tab`: { run(fn), type(keys),
// fullSpeed() }.
async function typeFromTheFirstScreen(tab) {
  await until(tab, () => window.schemesPage?.firstFrameAt != null, 'the first screen');
  await tab.run(recordCaptionsAndKeys);
  await tab.type(kValues);
  // The caption shows each step as its pace allows: on a loaded machine the
  // grid's sentence may give way to the first tracing step's before it is
  // shown, so either says the grid is drawn.
  try {
    await until(tab, () => window.captions.some((text) => /^(Z = |U, step )/.test(text)),
                'the grid\'s caption or the tracing\'s');
  } catch (error) {
    const seen = await tab.run(() => ({ captions: window.captions, keys: window.keysCame }));
    throw new Error(`${error.message}: ${JSON.stringify(seen)}`);
  }
  await tab.fullSpeed();
  await tab.type(kFast);
  const expected = referenceScreen(kValues + kFast);
  let differing;
  for (const deadline = Date.now() + 120000; ;) {
    differing = differentPixels(Buffer.from(await tab.run(() => canvasInBase64('screen')), 'base64'), expected);
    if (differing === 0 || Date.now() > deadline) break;
    await sleep(250);
  }
  const said = await tab.run(() => ({
    captions: window.captions,
    keys: window.keysCame,
    name: document.getElementById('screen').getAttribute('aria-label'),
  }));
  assert.equal(said.keys.map(([key]) => key).join(''), '42Enter1Enter17Enter++++++++');
  assert.equal(said.keys[0][1], 'loading',
               `the first key must come before the page's first run starts: ${JSON.stringify(said.keys)}`);
  const gridSaid = said.captions.filter((text) => text.startsWith('Z = '));
  assert.ok(gridSaid.length <= 1 && gridSaid.every((text) => text === kGridSaid), JSON.stringify(gridSaid));
  assert.ok(said.captions.some((text) => text.startsWith('U, step ')), 'the tracing said');
  assert.equal(said.name, kFinishedName);
  assert.equal(differing, 0, 'pixels unlike schemes-render\'s');
}

// Stands in the page before the page's own script: the helper the tab's
// functions call, and a hold on the program's code, which is compiled only
// once the first key has come, so that however fast the machine, that key
// comes while the page starts (the others may come before the program
// reads keys or after).
const kInPage = `
  window.canvasInBase64 = ${canvasInBase64};
  (() => {
    const compile = WebAssembly.instantiateStreaming;
    let release;
    const keyCame = new Promise((resolve) => { release = resolve; });
    window.addEventListener('keydown', () => release(), { capture: true, once: true });
    WebAssembly.instantiateStreaming = (...args) => keyCame.then(() => compile.apply(WebAssembly, args));
  })();`;

describe('keys typed while the page starts are kept for the program', () => {
  test('in Chromium, its processor six times slower', async () => {
    const browser = await launchBrowser();
    try {
      const page = await browser.newPage();
      const problems = [];
      page.on('pageerror', (error) => problems.push(error.message));
      await page.evaluateOnNewDocument(kInPage);
      const session = await page.createCDPSession();
      await session.send('Emulation.setCPUThrottlingRate', { rate: 6 });
      await page.setViewport({ width: 1280, height: 800 });
      // Not awaited: the keys come while the page loads.
      const loaded = page.goto(pageUrl);
      await typeFromTheFirstScreen({
        run: (fn) => page.evaluate(fn),
        type: (keys) => typeKeys(page, keys),
        fullSpeed: () => session.send('Emulation.setCPUThrottlingRate', { rate: 1 }),
      });
      await loaded;
      assert.deepEqual(problems, []);
    } finally {
      await browser.close();
    }
  });

  // WebKitWebDriver has no way to make the processor slower; a script that
  // stands in the page before the page's own keeps the page's thread busy
  // instead: after each stretch it left to the page (its tasks, or none),
  // five times as long, so that the page's own work runs at about a sixth
  // of its speed, until window.fullSpeed is set.
  test('in WebKit, its page\'s thread kept busy five parts in six', async () => {
    const slower = `${kInPage}
      (() => {
        let freeSince = performance.now();
        const busy = () => {
          if (window.fullSpeed) return;
          const now = performance.now();
          const end = now + Math.min(1000, 5 * (now - freeSince));
          while (performance.now() < end);
          freeSince = performance.now();
          setTimeout(busy, 0);
        };
        busy();
      })();`;
    const webKit = await launchWebKit();
    const server = await servePage({ scriptFirst: slower });
    try {
      await webKit.driver.get(server.url);
      await typeFromTheFirstScreen({
        ...webKitTab(webKit.driver),
        fullSpeed: () => webKit.driver.executeScript('window.fullSpeed = true;'),
      });
    } finally {
      await server.close();
      await webKit.quit();
    }
  });
});
