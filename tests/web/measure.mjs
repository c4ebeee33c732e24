// Measures the page's figures in headless Chromium on this machine:
//   the time from navigation to the first drawn frame against a trivial
//   page (first_frame.mjs), the page's main-thread time while it waits at
//   the end prompt, and the whole browser's processor time then, against
//   the same browser showing a blank page; and runs at top speed
//   (top_speed.mjs).
import { readFileSync, readdirSync } from 'node:fs';

import { measureFirstFrame } from './first_frame.mjs';
import { launchBrowser, pageUrl, referenceScreen, sleep, typeKeys, waitForScreen } from './support.mjs';
import { measureTopSpeed } from './top_speed.mjs';

const kIdleSeconds = 10;

// Processor time (user + system, in seconds) of a process and all its
// descendants, from /proc.
function treeCpuSeconds(rootPid) {
  const parents = new Map();
  const times = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process ended meanwhile
    }
  }
  let ticks = 0;
  for (const [pid, time] of times) {
    for (let p = pid; p; p = parents.get(p)) {
      if (p === rootPid) {
        ticks += time;
        break;
      }
    }
  }
  return ticks / 100;  // USER_HZ
}

async function browserCpuShare(prepare) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await prepare(page);
    await sleep(3000);  // the browser's own start-up work settles
    const pid = browser.process().pid;
    const start = treeCpuSeconds(pid);
    const metricsBefore = await page.metrics();
    await sleep(kIdleSeconds * 1000);
    const metricsAfter = await page.metrics();
    const used = treeCpuSeconds(pid) - start;
    const elapsed = metricsAfter.Timestamp - metricsBefore.Timestamp;
    return {
      browser: used / elapsed,
      mainThread: (metricsAfter.TaskDuration - metricsBefore.TaskDuration) / elapsed,
    };
  } finally {
    await browser.close();
  }
}

for (const line of await measureFirstFrame()) console.log(line);

const keys = `24\r2\r5\r++++++++`;
const expected = referenceScreen(keys);
const atPrompt = await browserCpuShare(async (page) => {
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await typeKeys(page, keys);
  if ((await waitForScreen(page, expected)) !== 0) throw new Error('the run did not finish');
  await page.keyboard.type('x');
});
const blank = await browserCpuShare(async (page) => {
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto('about:blank');
});
const percent = (share) => `${(share * 100).toFixed(2)} %`;
console.log(`at the end prompt, over ${kIdleSeconds} s: page main thread ${percent(atPrompt.mainThread)}, ` +
            `whole browser ${percent(atPrompt.browser)} of a core (a blank page: ${percent(blank.browser)})`);

for (const line of await measureTopSpeed()) console.log(line);
