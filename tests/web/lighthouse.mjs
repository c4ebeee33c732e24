// Lighthouse's audit of the page served from 127.0.0.1, with its default
// mobile profile (a mid-range phone, simulated 4x slower processor and slow
// 4G): the four category scores and the loading figures behind the
// performance score. Each figure is the median of a few runs.
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { servePage } from './support.mjs';

const kRuns = Number(process.env.SCHEMES_LIGHTHOUSE_RUNS ?? 5);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const server = await servePage();
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});
const runs = [];
try {
  for (let i = 0; i < kRuns; i += 1) {
    const result = await lighthouse(server.url, { port: chrome.port, output: 'json', logLevel: 'error' });
    const { categories, audits } = result.lhr;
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
    });
  }
} finally {
  await chrome.kill();
  await server.close();
}

const of = (name) => median(runs.map((run) => run[name]));
const range = (name, digits = 0) => {
  const values = runs.map((run) => run[name]);
  return `${Math.min(...values).toFixed(digits)} to ${Math.max(...values).toFixed(digits)}`;
};
console.log(`Lighthouse 12.2.3, mobile profile, median of ${kRuns} runs: ` +
            `performance ${of('performance')} (${range('performance')}), ` +
            `accessibility ${of('accessibility')}, best practices ${of('bestPractices')}, SEO ${of('seo')}`);
console.log(`  cumulative layout shift ${of('cls').toFixed(3)} (${range('cls', 3)}), ` +
            `total blocking time ${of('tbt').toFixed(0)} ms (${range('tbt')}), ` +
            `first contentful paint ${of('fcp').toFixed(0)} ms, largest contentful paint ${of('lcp').toFixed(0)} ms, ` +
            `speed index ${of('speedIndex').toFixed(0)} ms`);
