// Lighthouse's audit of the page served from 127.0.0.1, with its default
// mobile profile (a mid-range phone: simulated 4x slower processor and slow
// 4G, 1.6 Mbit/s): the four category scores and the figures behind the
// performance score, each run's and their median. The page is served
// twice: gzip-compressed, as a web host sends it to a browser, and as it
// stands, as a plain file server sends it (the transfer then takes most of
// the time to the first paint).
import lighthouse from 'lighthouse';

import { launchBrowser, servePage } from '../support.mjs';

const kRuns = Number(process.env.SCHEMES_LIGHTHOUSE_RUNS ?? 5);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function audit(browser, compressed) {
  const server = await servePage({ compressed });
  const port = Number(new URL(browser.wsEndpoint()).port);
  const runs = [];
  try {
    for (let i = 0; i < kRuns; i += 1) {
      const { lhr } = await lighthouse(server.url, { port, output: 'json', logLevel: 'error' });
      const { categories, audits } = lhr;
      runs.push({
        performance: categories.performance.score * 100,
        accessibility: categories.accessibility.score * 100,
        bestPractices: categories['best-practices'].score * 100,
        seo: categories.seo.score * 100,
        cls: audits['cumulative-layout-shift'].numericValue,
        tbt: audits['total-blocking-time'].numericValue,
        fcp: audits['first-contentful-paint'].numericValue,
        lcp: audits['largest-contentful-paint'].numericValue,
        speedIndex: audits['speed-index'].numericValue,
        bytes: audits['total-byte-weight'].numericValue,
      });
    }
  } finally {
    await server.close();
  }
  const of = (name) => median(runs.map((run) => run[name]));
  const range = (name, digits = 0) => {
    const values = runs.map((run) => run[name]);
    return `${Math.min(...values).toFixed(digits)} to ${Math.max(...values).toFixed(digits)}`;
  };
  console.log(`Lighthouse 12.2.3, mobile, ${compressed ? 'gzip-compressed' : 'uncompressed'} ` +
              `(${(of('bytes') / 1000).toFixed(0)} kB sent), median of ${kRuns} runs: ` +
              `performance ${of('performance')} (${range('performance')}), accessibility ${of('accessibility')}, ` +
              `best practices ${of('bestPractices')}, SEO ${of('seo')}`);
  console.log(`  each run: ${runs.map((run) => `performance ${run.performance} ` +
              `TBT ${run.tbt.toFixed(0)} ms`).join('; ')}`);
  console.log(`  cumulative layout shift ${of('cls').toFixed(3)} (${range('cls', 3)}), ` +
              `total blocking time ${of('tbt').toFixed(0)} ms (${range('tbt')}), ` +
              `first contentful paint ${of('fcp').toFixed(0)} ms, ` +
              `largest contentful paint ${of('lcp').toFixed(0)} ms, speed index ${of('speedIndex').toFixed(0)} ms`);
}

const browser = await launchBrowser();
try {
  await audit(browser, true);
  await audit(browser, false);
} finally {
  await browser.close();
}
