// Links to a scheme: ?z=&p=&y1= types the values into the entry key by key
// as a user would, each followed by Enter, speed=N then N times + (or -N
// times -); a parameter that is not printable ASCII or longer than 16
// characters is not typed and the notice names it; Copy link gives the link
// of the current run.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  endRun, pageUrl, referenceScreen, servePage, sharedBrowser, typeKeys, waitForScreen, waitForState,
  withPage,
} from './support.mjs';

const browser = sharedBrowser();

const notice = (page) => page.evaluate(() => {
  const element = document.getElementById('notice');
  return { text: element.textContent, markup: element.querySelectorAll(':not(span)').length };
});

describe('a link with values', () => {
  // [query, the keys a user would have typed for the same run]
  const cases = [
    ['z=24&p=2&y1=5&speed=6', '24\r2\r5\r++++++'],
    // 31 keys wait for room in the buffer of 15; none is lost.
    ['z=24.000000&p=2.0000000&y1=5.0000000&speed=6', '24.000000\r2.0000000\r5.0000000\r++++++'],
    // Typed as it is: the entry refuses the letters and the marks, as for a user.
    ['z=2a4&p=2&y1=%3Cb%3E5%3C%2Fb%3E&speed=6', '2a4\r2\r<b>5</b>\r++++++'],
  ];
  for (const [query, keys] of cases) {
    test(`?${query} draws what the same keys draw`, async () => {
      await withPage(browser(), async (page) => {
        assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
        assert.deepEqual(await notice(page), { text: '', markup: 0 });
        assert.deepEqual(page.problems, []);
      }, { url: `${pageUrl}?${query}` });
    });
  }

  test('with speed alone the user types the values, and the tracing reads the speed keys', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, '24\r2\r5\r');
      await page.waitForFunction(() => document.getElementById('pace').textContent === '0.125 s per step',
                                 { timeout: 10000 });
      assert.equal(await waitForScreen(page, referenceScreen('24\r2\r5\r+++')), 0);
    }, { url: `${pageUrl}?speed=3` });
  });

  test('a speed below 0 types -', async () => {
    await withPage(browser(), async (page) => {
      await page.waitForFunction(() => document.getElementById('pace').textContent === '4 s per step',
                                 { timeout: 10000 });
      await typeKeys(page, '++++++++');
      assert.equal(await waitForScreen(page, referenceScreen('36\r2\r7\r--++++++++')), 0);
    }, { url: `${pageUrl}?z=36&p=2&y1=7&speed=-2` });
  });

  test('Run again types the link\'s values again', async () => {
    await withPage(browser(), async (page) => {
      const expected = referenceScreen('18\r1\r7\r++++++');
      assert.equal(await waitForScreen(page, expected), 0);
      await endRun(page);
      await page.click('#run-again');
      await waitForState(page, 'running');
      assert.equal(await waitForScreen(page, expected), 0);
      assert.deepEqual(page.problems, []);
    }, { url: `${pageUrl}?z=18&p=1&y1=7&speed=6` });
  });
});

describe('a bad parameter', () => {
  const long = '12345678901234567';  // 17 characters
  // [query, the parameters named, the keys the link types, the user's keys]
  const cases = [
    [`z=24&p=2&y1=${encodeURIComponent('5é')}`, ['y1'], '24\r2\r', '5\r'],
    [`z=${long}&p=2&y1=5`, ['z'], '', '24\r2\r5\r'],
    [`z=24&p=${encodeURIComponent('2\t')}&y1=${encodeURIComponent('<img src=x onerror=alert(1)>')}`,
      ['p', 'y1'], '24\r', '2\r5\r'],
    ['z=24&p=2&y1=5&speed=7&palette=dark', ['speed', 'palette'], '24\r2\r5\r', ''],
  ];
  for (const [query, names, linkKeys, userKeys] of cases) {
    test(`?${query}: not used, the notice names ${names.join(' and ')}`, async () => {
      await withPage(browser(), async (page) => {
        const { text, markup } = await notice(page);
        assert.equal(markup, 0);
        const named = ['z', 'p', 'y1', 'speed', 'palette'].filter((name) =>
          new RegExp(`(value for ${name}|link's ${name}) `).test(text));
        assert.deepEqual(named, names, text);
        await typeKeys(page, `${userKeys}++++++++`);
        assert.equal(await waitForScreen(page, referenceScreen(`${linkKeys}${userKeys}++++++++`)), 0);
        assert.equal(await page.$eval('#palette', (s) => s.value), 'standard');
        assert.deepEqual(page.problems, []);
      }, { url: `${pageUrl}?${query}` });
    });
  }
});

describe('Copy link', () => {
  test('copies the values as typed, the speed of the tracing, the palette and the coil groups', async () => {
    const server = await servePage();
    try {
      const context = browser().defaultBrowserContext();
      await context.overridePermissions(new URL(server.url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      await withPage(browser(), async (page) => {
        const copied = async () => {
          await page.click('#copy-link');
          await page.waitForFunction(() => /^Link copied: /.test(document.getElementById('notice').textContent));
          const link = await page.evaluate(() => navigator.clipboard.readText());
          assert.equal((await notice(page)).text, `Link copied: ${link}`);
          await page.evaluate(() => { document.getElementById('notice').textContent = ''; });
          return link;
        };
        assert.equal(await copied(), `${server.url}?z=36&speed=0&palette=light&groups=alternate`);
        await page.focus('#screen');
        await typeKeys(page, '2.0\r7\r+++');
        await page.waitForFunction(() => document.getElementById('pace').textContent === '0.125 s per step',
                                   { timeout: 10000 });
        await page.select('#palette', 'standard');
        assert.equal(await copied(), `${server.url}?z=36&p=2.0&y1=7&speed=3&palette=standard&groups=alternate`);
        assert.deepEqual(page.problems, []);
      }, { url: `${server.url}?z=36&palette=light&lang=en` });
    } finally {
      await server.close();
    }
  });
});
