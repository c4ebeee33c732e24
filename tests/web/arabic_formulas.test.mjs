// Arabic is laid out right to left, and a formula in it must still read as
// written: "y1 = 5", not "5 = y1" (which is what the bidirectional layout
// makes of "y1" isolated alone followed by "= 5"). So every formula stands
// whole in one left-to-right isolate (U+2066 ... U+2069), the noun after
// it. Held for every Arabic message, each plural branch included, on the
// order in which the browser lays the characters out, and on the Help of
// the page itself.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { pageUrl, sharedBrowser, withPage } from './support.mjs';

const browser = sharedBrowser();
const pageDirectory = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../console/web/page');
const kIsolateStart = '\u2066';
const kIsolateEnd = '\u2069';
// A formula's operators: each stands between its two operands.
const kOperators = ['=', '/', '·'];

async function arabicTable() {
  return (await import(pathToFileURL(path.join(pageDirectory, 'words', 'ar.js')).href)).default;
}

// Values for the parameters, as the page fills them in: numbers as the
// program writes them, a phase, a link, a sentence of another message.
const kSamples = {
  z: '24', p: '2', y1: '5', q: '2', tau: '6', alpha: '30', phase: 'V', previous: 'U', step: '16',
  steps: '22', position: '16', segment: 'جانب الملف في المجرى 23، إلى الأسفل (⊙)', labels: 'V1, V2',
  sentence: 'جانب الملف في المجرى 23، إلى الأسفل (⊙)', slot: '20', from: '8', to: '20', label: 'U1',
  seconds: '0.5', name: 'y1', link: 'file:///schemes.html?z=24&p=2&y1=5&speed=3', call: 'LMSCommit',
  code: '101', score: '80', side: '5', sides: '8', slots: '12', target: 'المجرى 20', right: '7',
  asked: '8', terminals: '2', poles: '4', longest: '16', connection: 'متوافقة (تُجمع قواها الدافعة)',
  answered: '7', answeredDirection: 'إلى الأسفل (⊙)', direction: 'إلى الأعلى (⊗)', file: 'schemes-scorm12.zip',
  most: '10', winding: '36/2/7', number: '2', count: '3',
};
// Values that reach every plural category of Arabic: zero, one, two, few,
// many, other.
const kCounts = [0, 1, 2, 5, 12, 100];

// The message with its parameters filled in: {name} and {name, plural,
// category {… # …}}, the branch chosen by Arabic's plural rules.
function format(message, values) {
  const rules = new Intl.PluralRules('ar');
  let out = '';
  let i = 0;
  while (i < message.length) {
    const open = message.indexOf('{', i);
    if (open < 0) {
      out += message.slice(i);
      break;
    }
    out += message.slice(i, open);
    let depth = 0;
    let close = open;
    for (; close < message.length; close += 1) {
      if (message[close] === '{') depth += 1;
      if (message[close] === '}' && --depth === 0) break;
    }
    const inside = message.slice(open + 1, close);
    const plural = /^(\w+), plural, (.*)$/s.exec(inside);
    if (plural) {
      const value = values[plural[1]];
      const category = rules.select(Number(value));
      const branch = new RegExp(`(?:^|\\s|\\})${category} \\{`).exec(plural[2]);
      assert.ok(branch, `no ${category} branch in ${message}`);
      const start = branch.index + branch[0].length;
      let d = 1;
      let end = start;
      for (; end < plural[2].length && d > 0; end += 1) {
        if (plural[2][end] === '{') d += 1;
        if (plural[2][end] === '}') d -= 1;
      }
      out += format(plural[2].slice(start, end - 1), values).replaceAll('#', String(value));
    } else {
      assert.ok(inside in values, `no sample for {${inside}}`);
      out += values[inside];
    }
    i = close + 1;
  }
  return out;
}

// Every text a message can show: one for each count when it counts words.
function renderings(message) {
  const counted = [...message.matchAll(/\{(\w+), plural,/g)].map((m) => m[1]);
  if (counted.length === 0) return [format(message, kSamples)];
  return kCounts.map((count) => {
    const values = { ...kSamples };
    for (const name of counted) values[name] = String(count);
    return format(message, values);
  });
}

// Where each character of `text` stands when laid out right to left on one
// line: the middle of its box, or null for one that has none (an isolate's
// marks, a space). In the browser.
function layOut(texts) {
  const line = document.createElement('p');
  line.dir = 'rtl';
  line.lang = 'ar';
  line.style.whiteSpace = 'pre';
  line.style.font = '16px sans-serif';
  document.body.append(line);
  const laid = texts.map((text) => {
    line.textContent = text;
    const node = line.firstChild;
    const range = document.createRange();
    return [...text].map((character, i) => {
      if (/[\s\u2066-\u2069]/.test(character)) return null;
      range.setStart(node, i);
      range.setEnd(node, i + 1);
      const box = range.getBoundingClientRect();
      return box.width > 0 ? box.left + box.width / 2 : null;
    });
  });
  line.remove();
  return laid;
}

// What is wrong with the text's formulas, as laid out at `x`: an operator
// outside an isolate, an operator not between its operands on the screen,
// an isolate whose characters do not run left to right.
function faults(text, x) {
  const found = [];
  const characters = [...text];
  let depth = 0;
  let isolateStart = -1;
  characters.forEach((c, i) => {
    if (c === kIsolateStart && depth++ === 0) isolateStart = i;
    if (c === kIsolateEnd && --depth === 0) {
      const shown = x.slice(isolateStart + 1, i).filter((v) => v !== null);
      if (shown.some((v, k) => k > 0 && !(v > shown[k - 1]))) {
        found.push(`"${characters.slice(isolateStart + 1, i).join('')}" does not read left to right`);
      }
    }
    if (!kOperators.includes(c)) return;
    if (depth === 0) found.push(`${c} outside an isolate at ${i}`);
    let before = i - 1;
    while (before >= 0 && x[before] === null) before -= 1;
    let after = i + 1;
    while (after < characters.length && x[after] === null) after += 1;
    if (before < 0 || after >= characters.length || !(x[before] < x[i] && x[i] < x[after])) {
      found.push(`${c} at ${i} is not shown between "${characters[before]}" and "${characters[after]}"`);
    }
  });
  return found;
}

test('every Arabic formula stands whole in one isolate and reads left to right on the screen', async () => {
  const table = await arabicTable();
  const texts = [];
  for (const [key, message] of Object.entries(table)) {
    for (const text of renderings(message)) texts.push([key, text]);
  }
  const page = await browser().newPage();
  try {
    await page.setContent('<!doctype html><html lang="ar" dir="rtl"><body></body></html>');
    const laid = await page.evaluate(layOut, texts.map(([, text]) => text));
    const problems = [];
    let operators = 0;
    texts.forEach(([key, text], n) => {
      operators += [...text].filter((c) => kOperators.includes(c)).length;
      for (const fault of faults(text, laid[n])) problems.push(`${key}: ${fault}: ${text}`);
    });
    assert.deepEqual(problems, []);
    // The check saw the formulas (the Help alone holds dozens).
    assert.ok(operators > 100, `${operators} operators`);
  } finally {
    await page.close();
  }
});

// A formula with its operand outside the isolate is caught: the fault the
// Arabic tables had, "\u2066y1\u2069 = 5" shown as "5 = y1".
test('the check finds a formula split by its isolate', async () => {
  const page = await browser().newPage();
  try {
    await page.setContent('<!doctype html><html lang="ar" dir="rtl"><body></body></html>');
    const split = 'خطوة الملف \u2066y1\u2069 = 5 مجارٍ';
    const whole = 'خطوة الملف \u2066y1 = 5\u2069 مجارٍ';
    const [splitX, wholeX] = await page.evaluate(layOut, [split, whole]);
    assert.deepEqual(faults(whole, wholeX), []);
    const found = faults(split, splitX);
    assert.ok(found.some((f) => f.startsWith('= outside an isolate')), found.join('; '));
    assert.ok(found.some((f) => f.startsWith('= at') && f.includes('not shown between')), found.join('; '));
  } finally {
    await page.close();
  }
});

// The page's own Help in Arabic, written by the page: every formula in it
// is read as written.
test('the Help in Arabic shows each formula as written', async () => {
  await withPage(browser(), async (page) => {
    await page.click('#help');
    const texts = await page.$$eval('#help-dialog [data-word]', (elements) =>
      elements.map((e) => e.textContent).filter((t) => /[=/·]/.test(t)));
    assert.ok(texts.length >= 10, `${texts.length} texts with formulas`);
    const laid = await page.evaluate(layOut, texts);
    const problems = texts.flatMap((text, n) => faults(text, laid[n]).map((f) => `${f}: ${text}`));
    assert.deepEqual(problems, []);
  }, { url: `${pageUrl}?lang=ar` });
});
