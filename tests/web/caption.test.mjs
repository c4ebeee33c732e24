// The caption under the screen and the screen's accessible name: what the
// program asks for, what each tracing step draws, pauses and the end.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  captionEndsWith, moveTimeline, pageUrl, sharedBrowser, typeKeys, waitForEndPrompt, waitForState,
  waitForTimelineEnd, withPage,
} from './support.mjs';

const browser = sharedBrowser();

const caption = (page) => page.$eval('#caption', (p) => p.textContent);
const screenName = (page) => page.$eval('#screen', (c) => c.getAttribute('aria-label'));

async function captionBecomes(page, text, timeout = 30000) {
  try {
    await page.waitForFunction((t) => document.getElementById('caption').textContent === t,
                               { timeout, polling: 20 }, text);
  } catch {
    assert.equal(await caption(page), text);
  }
}

// Every text the caption shows from now on.
async function recordCaptions(page) {
  await page.evaluate(() => {
    const element = document.getElementById('caption');
    window.captions = [];
    new MutationObserver(() => window.captions.push(element.textContent))
      .observe(element, { childList: true, characterData: true, subtree: true });
  });
}

test('the number entry says what to type; the screen\'s name says what it shows', async () => {
  await withPage(browser(), async (page) => {
    assert.equal(await caption(page), 'Type the number of slots Z (for example 24), then Enter.');
    assert.equal(await screenName(page), 'The program\'s screen: type the numbers it asks for');
    await typeKeys(page, '24\r');
    await captionBecomes(page, 'Type the number of pole pairs p\' (for example 2), then Enter.');
    await typeKeys(page, '2\r');
    await captionBecomes(page, 'Type the coil pitch y1 in slots (for example 5), then Enter.');
    await typeKeys(page, '5\r');
    await captionBecomes(page, 'Z = 24, p\' = 2, y1 = 5: the slots are drawn and numbered; phase U comes next.');
    await page.waitForFunction(() => /phase U/.test(document.getElementById('screen').getAttribute('aria-label')));
    assert.equal(await screenName(page), 'Winding diagram for Z = 24, p\' = 2, y1 = 5: phase U being traced');
  });
});

test('the slots are said to be numbered only where the program numbers them: 1 to fewer than 50', async () => {
  const says = {
    numbered: 'the slots are drawn and numbered; phase U comes next.',
    unnumbered: 'the slots are drawn (not numbered: there are 50 or more); phase U comes next.',
    none: 'Z is less than 1, so no slot is drawn or numbered.',
  };
  // 49.999999 is 50 in single precision, as the program keeps Z, and
  // .99999999 is 1.
  for (const [z, kind] of [['49', 'numbered'], ['50', 'unnumbered'], ['4.95E1', 'numbered'],
    ['49.999999', 'unnumbered'], ['0', 'none'], ['.5', 'none'], ['-24', 'none'],
    ['.99999999', 'numbered']]) {
    await withPage(browser(), async (page) => {
      await typeKeys(page, `${z}\r2\r9\r`);
      await captionBecomes(page, `Z = ${z}, p' = 2, y1 = 9: ${says[kind]}`);
    });
  }
});

test('one sentence for each step at the first speed; paused, it says so', async () => {
  await withPage(browser(), async (page) => {
    await typeKeys(page, '24\r2\r5\r');
    await captionBecomes(page, 'Z = 24, p\' = 2, y1 = 5: the slots are drawn and numbered; phase U comes next.');
    await recordCaptions(page);
    await captionBecomes(page, 'U, step 4 of 22: coil side in slot 6, downwards (⊙)');
    assert.deepEqual(await page.evaluate(() => window.captions), [
      'U, step 1 of 22: coil side in slot 1, upwards (⊗); terminal U1',
      'U, step 2 of 22: end connection above the slots, from slot 1 to its apex',
      'U, step 3 of 22: end connection above the slots, from its apex to slot 6',
      'U, step 4 of 22: coil side in slot 6, downwards (⊙)',
    ]);
    await page.click('#pause');
    await captionBecomes(page, 'Paused: any key or Resume goes on.');
    // In another language at once, and the last step again after the pause.
    await page.select('#language', 'de');
    assert.equal(await caption(page), 'Angehalten: eine beliebige Taste oder Weiter setzt fort.');
    await page.click('#pause');
    await page.waitForFunction(() => /^U, Schritt/.test(document.getElementById('caption').textContent));
    assert.match(await caption(page), /^U, Schritt [4-6] von 22: /);
    await captionBecomes(page, 'U, Schritt 7 von 22: Spulenseite in Nut 3, aufwärts (⊗)');
  });
});

// Runs `keys` at top speed to the end of the tracing, then shows each
// chosen step's screen with the timeline: its caption is that step's
// sentence, whatever the caption happened to show while the run went by.
async function stepSentences(page, keys, steps, sentences) {
  await typeKeys(page, `${keys}++++++++`);
  await waitForTimelineEnd(page, steps);
  assert.equal(await page.$eval('#timeline', (r) => Number(r.max)), steps);
  for (const [position, sentence] of sentences) {
    await moveTimeline(page, position);
    await captionEndsWith(page, sentence);
  }
}

test('every kind of step, at chosen steps through the timeline, slots past Z named as the diagram shows them', async () => {
  await withPage(browser(), async (page) => {
    await stepSentences(page, '24\r2\r5\r', 66, [
      [1, 'U, step 1 of 22: coil side in slot 1, upwards (⊗); terminal U1'],
      [2, 'U, step 2 of 22: end connection above the slots, from slot 1 to its apex'],
      [3, 'U, step 3 of 22: end connection above the slots, from its apex to slot 6'],
      [4, 'U, step 4 of 22: coil side in slot 6, downwards (⊙)'],
      [5, 'U, step 5 of 22: end connection below the slots, from slot 6 to its apex'],
      [6, 'U, step 6 of 22: end connection below the slots, from its apex to slot 3'],
      [11, 'U, step 11 of 22: connection between coil groups from slot 8 to slot 20, to the next pole pair'],
      [12, 'U, step 12 of 22: connection between coil groups from slot 8 to slot 20, to the next pole pair'],
      [13, 'U, step 13 of 22: coil side in slot 20, upwards (⊗)'],
      [22, 'U, step 22 of 22: coil side in slot 13, downwards (⊙); terminal U2'],
      [23, 'V, step 1 of 22: coil side in slot 9, upwards (⊗); terminal V1'],
      // V's sixth side stands beyond slot 24; the diagram draws it in slot 23.
      [38, 'V, step 16 of 22: coil side in slot 23, downwards (⊙)'],
      [56, 'W, step 12 of 22: connection between coil groups from slot 24 to slot 12, to the next pole pair'],
      [58, 'W, step 14 of 22: end connection above the slots, from slot 12 to its apex'],
      [45, 'W, step 1 of 22: coil side in slot 17, upwards (⊗); terminal W1'],
    ]);
    // The same steps in other languages, at once.
    const others = [
      ['pl', 11, 'U, krok 11 z 22: połączenie między grupami cewek od żłobka 8 do żłobka 20, do następnej pary biegunów'],
      ['de', 5, 'U, Schritt 5 von 22: Stirnverbindung unterhalb der Nuten, von Nut 6 bis zu ihrem Scheitel'],
      ['es', 3, 'U, etapa 3 de 22: cabeza de bobina por encima de las ranuras, de su vértice a la ranura 6'],
      ['ar', 38, 'V، المرحلة 16 من 22: جانب الملف في المجرى 23، إلى الأسفل (⊙)'],
    ];
    for (const [language, position, sentence] of others) {
      await page.select('#language', language);
      await moveTimeline(page, position);
      await captionEndsWith(page, sentence);
    }
  });
});

test('a lead, in 20 / 2 / 4, where the last coil group ends in the middle of an end connection', async () => {
  await withPage(browser(), async (page) => {
    await stepSentences(page, '20\r2\r4\r', 54, [
      [17, 'U, step 17 of 18: end connection below the slots, from slot 11 to its apex'],
      [36, 'V, step 18 of 18: lead from slot 17.66667 to slot 5.666667; terminal V2'],
    ]);
  });
});

test('at top speed the caption keeps up without flooding, and ends with the last step and the end', async () => {
  await withPage(browser(), async (page) => {
    await typeKeys(page, '24\r2\r5\r');
    await recordCaptions(page);
    // '+' eight times: 1/256 s a step. The caption changes at most twice a
    // second, so a fast run shows only some of its steps, and its last one.
    await typeKeys(page, '++++++++');
    // The last step and the end of the drawing: two sentences, each on a
    // line of its own.
    const last = ['W, step 22 of 22: coil side in slot 5, downwards (⊙); terminal W2',
                  'The run is complete: all three phases are traced. Any key leads to the end prompt.'];
    await page.waitForFunction((lines) => JSON.stringify(lines) === JSON.stringify(
      [...document.querySelectorAll('#caption .sentence')].map((line) => line.textContent)),
    { timeout: 30000 }, last).catch(() => {});
    assert.deepEqual(await page.$$eval('#caption .sentence', (lines) => lines.map((line) => ({
      text: line.textContent, display: getComputedStyle(line).display,
    }))), last.map((text) => ({ text, display: 'block' })));
    assert.equal(await screenName(page), 'Winding diagram for Z = 24, p\' = 2, y1 = 5: all three phases traced');
    const shown = await page.evaluate(() => window.captions);
    assert.ok(shown.length < 20, `${shown.length} captions in about two seconds`);
    // At the end prompt the caption says what the screen says.
    await typeKeys(page, 'x');
    await waitForEndPrompt(page);
    await captionBecomes(page, 'The screen says "Press any key to continue": the next key ends the run.');
    await typeKeys(page, 'y');
    await waitForState(page, 'ended');
    await captionBecomes(page, 'The run has ended. Run again starts a new one.');
  });
});

test('the steps as the program tells them to the page, every one', async () => {
  await withPage(browser(), async (page) => {
    await page.evaluate(() => {
      window.told = [];
      const stepDrawn = window.schemesPage.stepDrawn;
      window.schemesPage.stepDrawn = (step) => {
        window.told.push(step);
        stepDrawn(step);
      };
    });
    await typeKeys(page, '24\r2\r5\r++++++++');
    await page.waitForFunction(() => window.told.length >= 66, { timeout: 30000 });
    const told = await page.evaluate(() => window.told);
    assert.equal(told.length, 66);
    assert.deepEqual(told.map((s) => s.overall), Array.from({ length: 66 }, (_, i) => i + 1));
    // Phase U, from the trace points of 24 / 2 / 5: sides in slots 1, 6, 3, 8,
    // then 20, 15, 18, 13; end connections between them; the bus at 11-12.
    const u = told.slice(0, 22).map((s) => `${s.kind} ${s.kind === 'coilSide' ? s.slot : `${s.from}-${s.to}`}`);
    assert.deepEqual(u, [
      'coilSide 1', 'endConnectionAbove 1-6', 'endConnectionAbove 1-6',
      'coilSide 6', 'endConnectionBelow 6-3', 'endConnectionBelow 6-3',
      'coilSide 3', 'endConnectionAbove 3-8', 'endConnectionAbove 3-8',
      'coilSide 8', 'bus 8-20', 'bus 8-20',
      'coilSide 20', 'endConnectionAbove 20-15', 'endConnectionAbove 20-15',
      'coilSide 15', 'endConnectionBelow 15-18', 'endConnectionBelow 15-18',
      'coilSide 18', 'endConnectionAbove 18-13', 'endConnectionAbove 18-13',
      'coilSide 13',
    ]);
    assert.deepEqual(told[0].labels, ['U1']);
    assert.deepEqual(told[21].labels, ['U2']);
    assert.deepEqual(told[65].labels, ['W2']);
    assert.deepEqual(told.filter((s) => s.labels.length).map((s) => s.overall), [1, 22, 23, 44, 45, 66]);
  }, { url: pageUrl });
});
