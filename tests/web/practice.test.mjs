// Your turn: before each coil side is drawn the program is held and the
// student is asked for its slot and direction. The answers come from the
// winding table that schemes-render writes for the same values; the
// explanations of a wrong answer are written out here by hand from the
// winding (Z = 24, p' = 2, y1 = 5: τ = 6, q = 2, Z/p' = 12, 4q = 8).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { answer, answerKey, waitForGoOn, waitForQuestion } from './practice_support.mjs';
import {
  differentPixels, kWidth, pageUrl, referenceScreen, sharedBrowser, waitAPace, waitForScreen, withPage,
} from './support.mjs';

const browser = sharedBrowser();

const score = (page) => page.$eval('#practice-score', (output) => ({
  right: output.dataset.right, asked: output.dataset.asked, total: output.dataset.total,
  text: output.textContent,
}));

// The values a run draws, as the screen's accessible name gives them.
const drawnValues = async (page) => {
  await page.waitForFunction(() => /Z = /.test(document.getElementById('screen').getAttribute('aria-label')),
                             { timeout: 30000 });
  const name = await page.$eval('#screen', (canvas) => canvas.getAttribute('aria-label'));
  return name.match(/Z = ([\d.]+), p' = ([\d.]+), y1 = ([\d.]+)/).slice(1).map(Number);
};

const feedback = (page) => page.$$eval('#practice-feedback .sentence', (lines) =>
  lines.map((line) => line.textContent));

// Where the screen, the caption and the parts of the panel stand in the
// page's layout, however far the page or a column of it is scrolled.
const layout = (page) => page.evaluate(() => Object.fromEntries(
  ['screen', 'caption-box', 'practice-panel', 'practice-form', 'practice-feedback', 'practice-go-on',
    'practice-score', 'table-panel'].map((id) => {
    const element = document.getElementById(id);
    let [x, y] = [0, 0];
    for (let e = element; e; e = e.offsetParent) {
      x += e.offsetLeft;
      y += e.offsetTop;
    }
    return [id, [x, y, element.offsetWidth, element.offsetHeight]];
  })));

// After the run the screen is, pixel for pixel, a plain run's.
async function endsOnTheReference(page, keys) {
  await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'done',
                             { timeout: 30000 });
  assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
}

describe('Your turn on 24 / 2 / 5', () => {
  const url = `${pageUrl}?z=24&p=2&y1=5&speed=6&practice=1`;
  const keys = '24\r2\r5\r++++++';
  const sides = answerKey(24, 2, 5);

  test('answered all right: 24 of 24, no typed key reaches the program, the reference picture', async () => {
    await withPage(browser(), async (page) => {
      for (const [i, side] of sides.entries()) {
        await waitForQuestion(page, i + 1);
        const question = `Your turn: phase ${side.phase}, coil side ${side.side} of 8. ` +
          'Which slot, and upwards (⊗) or downwards (⊙)?';
        assert.equal(await page.$eval('#practice-state', (p) => p.textContent), question);
        // The question stands once: in the panel, not in the caption too.
        assert.doesNotMatch(await page.$eval('#caption', (p) => p.textContent), /Your turn/);
        await answer(page, side.slot, side.direction, i % 2 === 1);
        await page.waitForFunction((n) => document.getElementById('practice-score').dataset.right === String(n),
                                   { timeout: 30000 }, i + 1);
      }
      await endsOnTheReference(page, keys);
      assert.deepEqual(await score(page), {
        right: '24', asked: '24', total: '24', text: '24 of 24 right at the first try',
      });
      assert.equal(await page.$eval('#practice-result', (p) => p.textContent),
                   'Done: 24 of 24 coil sides right at the first try.');
      assert.deepEqual(await page.$$eval('#practice-phases li', (items) => items.map((i) => i.textContent)), [
        'Phase U: 8 of 8 right at the first try', 'Phase V: 8 of 8 right at the first try',
        'Phase W: 8 of 8 right at the first try',
      ]);
      // 1 s per step halved by each of the link's six +: none of the -
      // typed during the questions reached the tracer.
      assert.equal(await page.$eval('#pace', (element) => element.textContent), '0.015625 s per step');
    }, { url });
  });

  // [side (0 ..), the answer given, the sentences told]
  const wrong = new Map([
    [1, ['7', 'down', [
      'Not right: this coil side lies in slot 6 and runs downwards (⊙).',
      'Over the end connection above the slots the coil goes on to its second side, y1 = 5 slots ' +
        'after its first in slot 1: slot 6.',
    ]]],
    // The slot is right, the direction not: wrong all the same.
    [2, ['3', 'down', [
      'Not right: this coil side lies in slot 3 and runs upwards (⊗).',
      'Under the end connection below the slots the next coil of the group begins, 2 slots after ' +
        'the previous coil\'s first side in slot 1: slot 3.',
    ]]],
    [4, ['8', 'up', [
      'Not right: this coil side lies in slot 20 and runs upwards (⊗).',
      'The connection between coil groups leads to the next pole pair\'s group, which is traced ' +
        'the other way; it enters that group Z/p\' = 12 slots after slot 8: slot 20.',
    ]]],
    [8, ['7', 'up', [
      'Not right: this coil side lies in slot 9 and runs upwards (⊗).',
      'Phase V begins 4q = 8 slots (240° electrical) after phase U, whose first coil side lies in ' +
        'slot 1: slot 9.',
    ]]],
    [12, ['16', 'up', [
      'Not right: this coil side lies in slot 4 and runs upwards (⊗).',
      'The connection between coil groups leads to the next pole pair\'s group, which is traced ' +
        'the other way; it enters that group Z/p\' = 12 slots after slot 16: slot 4 (the count runs ' +
        'on past slot 24 to slot 1: the stator is round).',
    ]]],
    [13, ['23', 'up', [
      'Not right: this coil side lies in slot 23 and runs downwards (⊙).',
      'This pole pair is traced the other way: over the end connection above the slots the coil ' +
        'goes on to its other side, y1 = 5 slots back from slot 4: slot 23 (the count runs back ' +
        'past slot 1 to slot 24: the stator is round).',
    ]]],
  ]);

  test('answered partly wrong: told the right side and why, scored, marked, the reference picture', async () => {
    await withPage(browser(), async (page) => {
      const layouts = [];
      for (const [i, side] of sides.entries()) {
        await waitForQuestion(page, i + 1);
        if (i === 0) layouts.push(['a question', await layout(page)]);
        if (!wrong.has(i)) {
          await answer(page, side.slot, side.direction, false);
          continue;
        }
        const [slot, direction, told] = wrong.get(i);
        // The screens the program has recorded: one a step drawn.
        const recorded = () => page.evaluate(() => window.Module._schemes_web_timeline_size());
        const drawn = await recorded();
        await answer(page, slot, direction, i % 2 === 0);
        await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'told',
                                   { timeout: 30000 });
        assert.deepEqual(await feedback(page), [...told, 'Enter or Go on draws it.']);
        if (i === 12) layouts.push(['a wrong answer told', await layout(page)]);
        // Held until the student goes on: nothing more is drawn meanwhile,
        // not even once the run's pace (speed 6) has passed and Go on is
        // offered.
        await waitAPace(page, 2 ** -6);
        await waitForGoOn(page);
        assert.equal(await recorded(), drawn);
        if (i % 2 === 0) {
          await page.click('#practice-go-on');
        } else {
          await page.keyboard.press('Enter');
        }
        await page.waitForFunction((n) => window.Module._schemes_web_timeline_size() > n,
                                   { timeout: 30000 }, drawn);
      }
      await endsOnTheReference(page, keys);
      layouts.push(['the summary', await layout(page)]);
      // The panel keeps the room of its longest texts: nothing moved.
      for (const [name, boxes] of layouts.slice(1)) assert.deepEqual(boxes, layouts[0][1], name);
      assert.deepEqual(await score(page), {
        right: '18', asked: '24', total: '24', text: '18 of 24 right at the first try',
      });
      assert.deepEqual(await page.$$eval('#practice-phases li', (items) => items.map((i) => i.textContent)), [
        'Phase U: 5 of 8 right at the first try', 'Phase V: 5 of 8 right at the first try',
        'Phase W: 8 of 8 right at the first try',
      ]);
      // The table marks the sides answered wrongly, and no other.
      await page.$eval('#table-panel', (panel) => { panel.open = true; });
      const marked = await page.$$eval('#winding-table tr[data-answer="wrong"]', (rows) =>
        rows.map((row) => [...row.querySelectorAll('td')].map((cell) => cell.textContent)));
      assert.deepEqual(marked.map((cells) => cells[1]), [...wrong.keys()].map((i) => sides[i].slot));
      for (const cells of marked) assert.match(cells[0], /answered wrongly$/);
    }, { url });
  });

  test('a tap on a slot\'s column fills the box with that slot', async () => {
    await withPage(browser(), async (page) => {
      // The column of side 2 (slot 6): where the screen changes as the
      // program draws that side (its step after the one before it).
      await waitForQuestion(page, 1);
      await answer(page, sides[0].slot, sides[0].direction, false);
      await waitForQuestion(page, 2);
      const drawn = Number(await page.$eval('#timeline', (range) => range.max));
      const before = referenceScreen(keys, '--steps', String(drawn));
      const after = referenceScreen(keys, '--steps', String(drawn + 1));
      assert.ok(differentPixels(before, after) > 0);
      let left = kWidth;
      let right = -1;
      for (let i = 0; i < before.length; i += 4) {
        if (before.readUInt32LE(i) === after.readUInt32LE(i)) continue;
        const x = (i / 4) % kWidth;
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
      const box = await page.$eval('#screen', (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
      });
      const scale = box.width / kWidth;
      await page.mouse.click(box.x + ((left + right) / 2 + 0.5) * scale, box.y + box.height / 2);
      assert.equal(await page.$eval('#practice-slot', (input) => input.value), sides[1].slot);
      // Left of the first slot there is none: the box keeps what it holds.
      await page.mouse.click(box.x + 2 * scale, box.y + box.height / 2);
      assert.equal(await page.$eval('#practice-slot', (input) => input.value), sides[1].slot);
    }, { url });
  });
});

test('practice=U asks for phase U\'s 8 coil sides and draws V and W as usual; Try again, New exercise', async () => {
  const sides = answerKey(24, 2, 5).filter((side) => side.phase === 'U');
  await withPage(browser(), async (page) => {
    for (const [i, side] of sides.entries()) {
      await waitForQuestion(page, i + 1);
      await answer(page, side.slot, side.direction, false);
    }
    await endsOnTheReference(page, '24\r2\r5\r++++++');
    assert.deepEqual(await score(page), {
      right: '8', asked: '8', total: '8', text: '8 of 8 right at the first try',
    });
    assert.deepEqual(await page.$$eval('#practice-phases li', (items) => items.map((i) => i.textContent)),
                     ['Phase U: 8 of 8 right at the first try']);
    // Try again: the same values, phase U asked again, a fresh score.
    await page.click('#practice-try-again');
    for (const [i, side] of sides.entries()) {
      await waitForQuestion(page, i + 1);
      if (i === 0) {
        assert.deepEqual(await drawnValues(page), [24, 2, 5]);
        assert.deepEqual(await score(page), { right: '0', asked: '0', total: '8', text: '0 of 0 right at the first try' });
      }
      await answer(page, side.slot, side.direction, false);
    }
    await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'done',
                               { timeout: 30000 });
    // New exercise: another winding (the same would never get past the
    // wait), a whole one of the lecture's kind: Z = 6 p' q with p' and q 1
    // to 4, Z at most 72, y1 short of the pole pitch; phase U asked again,
    // one coil side of it in every third slot.
    await page.click('#practice-new-exercise');
    await page.waitForFunction(() => !/Z = 24, p' = 2, y1 = 5\b/.test(
      document.getElementById('screen').getAttribute('aria-label')), { timeout: 30000 });
    await waitForQuestion(page, 1);
    const [z, p, y1] = await drawnValues(page);
    const q = z / (6 * p);
    assert.ok(Number.isInteger(q) && q >= 1 && q <= 4 && p >= 1 && p <= 4 && z <= 72, `${z} ${p} ${y1}`);
    assert.ok(y1 < z / (2 * p), `${z} ${p} ${y1}`);
    assert.equal((await score(page)).total, String(z / 3));
  }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6&practice=U` });
});


test('Your turn from the next run on; Pause, the language and Restart during a question', async () => {
  await withPage(browser(), async (page) => {
    assert.equal(await page.$eval('#practice-panel', (panel) => panel.hidden), true);
    await page.click('#practice');
    assert.equal(await page.$eval('#practice', (button) => button.getAttribute('aria-pressed')), 'true');
    assert.equal(await page.$eval('#practice-next', (p) => p.textContent),
                 'Your turn begins with the next run: Restart, or Run again once this one has ended.');
    await page.click('#restart');
    await waitForQuestion(page, 1);
    assert.deepEqual(await score(page), { right: '0', asked: '0', total: '24', text: '0 of 0 right at the first try' });
    // Pause and Resume work as usual; the question stays open, the side undrawn.
    const recorded = () => page.evaluate(() => window.Module._schemes_web_timeline_size());
    const drawn = await recorded();
    await page.click('#pause');
    await page.waitForFunction(() => window.Module._schemes_web_paused() !== 0, { timeout: 30000 });
    await page.click('#pause');
    await page.waitForFunction(() => window.Module._schemes_web_paused() === 0, { timeout: 30000 });
    assert.equal(await page.$eval('#practice-panel', (panel) => panel.dataset.state), 'asking');
    await waitAPace(page, 2 ** -6);  // the run's pace, speed 6
    assert.equal(await recorded(), drawn);
    await answer(page, '2', 'down', false);
    await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'told',
                               { timeout: 30000 });
    assert.equal((await score(page)).asked, '1');
    assert.deepEqual(await feedback(page), [
      'Not right: this coil side lies in slot 1 and runs upwards (⊗).',
      'Phase U begins at its terminal U1, in the first slot: slot 1.',
      'Enter or Go on draws it.',
    ]);
    // The language changes as usual while the answer is told, and with it
    // the question and the sentences told.
    await page.select('#language', 'de');
    assert.deepEqual(await feedback(page), [
      'Nicht richtig: Diese Spulenseite liegt in Nut 1 und läuft aufwärts (⊗).',
      'Strang U beginnt an seinem Anschluss U1, in der ersten Nut: Nut 1.',
      'Eingabe oder Weiterzeichnen zeichnet sie.',
    ]);
    assert.equal(await page.$eval('#practice-state', (p) => p.textContent),
                 'Sie sind dran: Strang U, Spulenseite 1 von 8. In welcher Nut, aufwärts (⊗) oder abwärts (⊙)?');
    await page.select('#language', 'en');
    // Restart while the wrong answer is told: a new run, asked again from the start.
    await page.click('#restart');
    await waitForQuestion(page, 1);
    assert.deepEqual(await drawnValues(page), [24, 2, 5]);
    assert.deepEqual(await score(page), { right: '0', asked: '0', total: '24', text: '0 of 0 right at the first try' });
  }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6` });
});

// The panel keeps its room on a laptop and on a phone either way up: a
// question opening, a wrong answer told and the next question move nothing.
describe('nothing moves during a practice', () => {
  const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
  for (const viewport of [{ width: 1366, height: 768 }, { ...phone, width: 844, height: 390 },
    { ...phone, width: 390, height: 844 }]) {
    test(`${viewport.width} x ${viewport.height}`, async () => {
      await withPage(browser(), async (page) => {
        await waitForQuestion(page, 1);
        const first = await layout(page);
        await page.type('#practice-slot', '2');
        await page.click('#practice-directions input[value="down"]');
        await page.click('#practice-check');
        await page.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'told',
                                   { timeout: 30000 });
        assert.deepEqual(await layout(page), first, 'a wrong answer told');
        await waitForGoOn(page);
        await page.click('#practice-go-on');
        await waitForQuestion(page, 2);
        assert.deepEqual(await layout(page), first, 'the next question');
      }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6&practice=U`, viewport });
    });
  }
});
