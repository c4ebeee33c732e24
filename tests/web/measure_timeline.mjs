// Measures the timeline's budgets in headless Chromium on this machine, for
// Z = 996, p' = 1, y1 = 415 (2,982 tracing steps) traced to the end at top
// speed:
//   the memory it costs: the JavaScript heap (after garbage collection) and
//   the program's heap in use in its WebAssembly memory, against the same
//   run without a timeline (?timeline=off, there for this measurement);
//   the time to show a position: from moving the timeline to the canvas
//   drawn, for 20 positions chosen at random (a fixed seed), median and
//   worst; and the program's own part of it (the screen rebuilt and
//   converted), without the wait for the browser's next frame;
//   what recording costs a run flat out (the pause at 0), with the timeline
//   and without, five runs each in turn.
import { launchBrowser, moveTimeline, pageUrl, sleep, waitForState, waitForTimelineEnd } from './support.mjs';
import { timeRun } from './top_speed.mjs';

const kSteps = 2982;
const kPositions = 20;
const kLink = 'z=996&p=1&y1=415&speed=6';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// A small fixed-seed generator, so that each measurement asks for the same
// positions.
function randomPositions(count, below) {
  let state = 0x2545f491;
  const positions = [];
  for (let i = 0; i < count; i += 1) {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    positions.push((state >>> 0) % below);
  }
  return positions;
}

// Runs the winding to the end; returns what the page holds then.
async function tracedToTheEnd(browser, query) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(`${pageUrl}?${query}`);
  await waitForState(page, 'running');
  // speed=6 gives 1/64 s a step; twenty more + make the pause a microsecond.
  await waitForTimelineEnd(page, 1, 60000);
  await page.focus('#screen');
  for (let i = 0; i < 20; i += 1) await page.keyboard.type('+');
  await waitForTimelineEnd(page, kSteps, 600000);
  await sleep(500);
  const session = await page.createCDPSession();
  await session.send('HeapProfiler.collectGarbage');
  const { usedSize } = await session.send('Runtime.getHeapUsage');
  const program = await page.evaluate(() => ({
    heap: window.Module._schemes_web_heap_bytes(),
    memory: HEAPU8.length,
    timeline: window.Module._schemes_web_timeline_bytes(),
  }));
  return { page, javaScript: usedSize, ...program };
}

const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const browser = await launchBrowser();
try {
  const without = await tracedToTheEnd(browser, `${kLink}&timeline=off`);
  await without.page.close();
  const withTimeline = await tracedToTheEnd(browser, kLink);
  const cost = (withTimeline.javaScript + withTimeline.heap) - (without.javaScript + without.heap);
  console.log(`timeline of ${kSteps} steps (Z 996, p' 1, y1 415): costs ${megabytes(cost)} ` +
              `(JavaScript heap ${megabytes(withTimeline.javaScript)} against ${megabytes(without.javaScript)}, ` +
              `program heap ${megabytes(withTimeline.heap)} against ${megabytes(without.heap)}; ` +
              `the record itself ${megabytes(withTimeline.timeline)}; WebAssembly memory ` +
              `${megabytes(withTimeline.memory)} against ${megabytes(without.memory)})`);

  const { page } = withTimeline;
  const shown = [];
  const programPart = [];
  for (const position of randomPositions(kPositions, kSteps)) {
    await sleep(50);
    shown.push(await page.evaluate(async (p) => {
      const start = performance.now();
      const range = document.getElementById('timeline');
      range.value = String(p);
      range.dispatchEvent(new Event('input', { bubbles: true }));
      // The page's drawing asked for this frame first: it has run by now.
      await new Promise((resolve) => requestAnimationFrame(resolve));
      return performance.now() - start;
    }, position));
    programPart.push(await page.evaluate((p) => {
      const start = performance.now();
      window.Module._schemes_web_show_position(p);
      window.Module._schemes_web_frame();
      return performance.now() - start;
    }, (position + 1) % kSteps));
  }
  await moveTimeline(page, kSteps);
  console.log(`a position shown (${kPositions} at random, to the canvas): median ` +
              `${median(shown).toFixed(1)} ms, worst ${Math.max(...shown).toFixed(1)} ms; the program's part ` +
              `${median(programPart).toFixed(1)} ms, worst ${Math.max(...programPart).toFixed(1)} ms`);
  await page.close();

  const flatOut = { z: 996, p: 1, y1: 415, flatOut: true };
  const runs = { with: [], without: [] };
  for (let i = 0; i < 5; i += 1) {
    runs.with.push(await timeRun(browser, flatOut, pageUrl));
    runs.without.push(await timeRun(browser, flatOut, `${pageUrl}?timeline=off`));
  }
  const of = (results, key) => median(results.map((r) => r[key])).toFixed(2);
  console.log(`996 / 1 / 415 flat out, median of 5: with the timeline drawing ${of(runs.with, 'wallSeconds')} s, ` +
              `main thread ${of(runs.with, 'mainThreadSeconds')} s; without it ${of(runs.without, 'wallSeconds')} s, ` +
              `${of(runs.without, 'mainThreadSeconds')} s`);
} finally {
  await browser.close();
}
