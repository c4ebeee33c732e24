// The page's word tables, read as the page reads them, without a browser:
// every language has every message of the English table with the same
// parameters, counts words by its own plural rules, holds no English
// sentence, and has every word that the page's HTML and scripts ask for.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { scanWordKeys } from './word_keys.mjs';

const pageDirectory = path.resolve(path.dirname(fileURLToPath(import.meta.url)),
                                   '../../console/web/page');
// Every word table in the page's words/ folder, one a language: English,
// the table the others are held to, first.
const kLanguages = readdirSync(path.join(pageDirectory, 'words'))
  .filter((file) => file.endsWith('.js')).map((file) => file.slice(0, -'.js'.length))
  .sort((a, b) => Number(b === 'en') - Number(a === 'en') || a.localeCompare(b));

// The word tables are the page's own modules, imported as the page imports them.
async function loadTables() {
  const tables = {};
  for (const language of kLanguages) {
    const file = pathToFileURL(path.join(pageDirectory, 'words', `${language}.js`)).href;
    tables[language] = (await import(file)).default;
  }
  return tables;
}

// A message as its parts: text, {name}, and {name, plural, category {…}}
// with each branch's parts. Throws for braces that do not match.
function partsOf(message) {
  const parts = [];
  let i = 0;
  while (i < message.length) {
    const open = message.indexOf('{', i);
    const stray = message.indexOf('}', i);
    if (stray >= 0 && (open < 0 || stray < open)) throw new Error(`a stray } in "${message}"`);
    if (open < 0) break;
    const close = closing(message, open);
    const inside = message.slice(open + 1, close);
    const plural = /^(\w+), plural, /.exec(inside);
    if (plural) {
      parts.push({ name: plural[1], branches: branchesOf(inside.slice(plural[0].length), message) });
    } else {
      assert.match(inside, /^\w+$/, `"${inside}" in "${message}"`);
      parts.push({ name: inside });
    }
    i = close + 1;
  }
  return parts;
}

function closing(text, open) {
  let depth = 0;
  for (let i = open; i < text.length; i += 1) {
    if (text[i] === '{') depth += 1;
    else if (text[i] === '}' && --depth === 0) return i;
  }
  throw new Error(`an unclosed { in "${text}"`);
}

function branchesOf(text, message) {
  const branches = {};
  let i = 0;
  while (text.slice(i).trim()) {
    const found = /^\s*(zero|one|two|few|many|other) \{/.exec(text.slice(i));
    if (!found) throw new Error(`a plural branch without a category in "${message}"`);
    const open = i + found[0].length - 1;
    const close = closing(text, open);
    branches[found[1]] = partsOf(text.slice(open + 1, close));
    i = close + 1;
  }
  return branches;
}

// The parameters a message uses, its plural branches' included.
function parametersOf(parts) {
  const names = new Set();
  for (const part of parts) {
    names.add(part.name);
    for (const branch of Object.values(part.branches ?? {})) for (const n of parametersOf(branch)) names.add(n);
  }
  return names;
}

const sortedParameters = (message) => [...parametersOf(partsOf(message))].sort();

test('every language has every message, with the same parameters', async () => {
  const tables = await loadTables();
  const english = tables.en;
  for (const language of kLanguages) {
    const table = tables[language];
    assert.deepEqual(Object.keys(table).sort(), Object.keys(english).sort(), `${language}: messages`);
    for (const [key, text] of Object.entries(table)) {
      assert.equal(typeof text, 'string', `${language}.${key}`);
      assert.notEqual(text.trim(), '', `${language}.${key} is empty`);
      assert.deepEqual(sortedParameters(text), sortedParameters(english[key]), `${language}.${key}: parameters`);
    }
  }
});

test('counted words have a branch for each plural category of the language, and only those', async () => {
  const tables = await loadTables();
  let plurals = 0;
  for (const language of kLanguages) {
    const categories = new Intl.PluralRules(language).resolvedOptions().pluralCategories.sort();
    const check = (parts, key) => {
      for (const part of parts.filter((p) => p.branches)) {
        plurals += 1;
        assert.deepEqual(Object.keys(part.branches).sort(), categories, `${language}.${key}: ${part.name}`);
        for (const branch of Object.values(part.branches)) check(branch, key);
      }
    };
    for (const [key, text] of Object.entries(tables[language])) check(partsOf(text), key);
  }
  // Steps drawn, terminals, the examples' poles and slots, a link's characters.
  assert.ok(plurals >= 6 * kLanguages.length, `${plurals} plurals`);
});

test('no language holds an English sentence, only names', async () => {
  const tables = await loadTables();
  // Words of two letters or more, outside the parameters (a formula's
  // letters are no sentence).
  const words = (text) => text.replace(/\{\w+\}|\{\w+, plural,/g, ' ').toLowerCase()
    .match(/[a-z]{2,}(?:'[a-z]+)?/g) ?? [];
  // The program's own words, which the page quotes as the screen shows them,
  // and the names printed on the keys (Page Up, Home...), which many
  // keyboards print in English.
  const quoted = ['press any key to continue', ...Object.entries(tables.en)
    .filter(([key]) => /^key[A-Z]/.test(key)).map(([, name]) => name.toLowerCase())];
  const englishRuns = new Set();
  for (const text of Object.values(tables.en)) {
    const w = words(text);
    for (let i = 0; i + 4 <= w.length; i += 1) englishRuns.add(w.slice(i, i + 4).join(' '));
  }
  for (const language of kLanguages.filter((l) => l !== 'en')) {
    for (const [key, text] of Object.entries(tables[language])) {
      // The same words as in English only for a name: a phase, a key cap.
      // The names printed on the keys (key...: Enter, Tab, Home, Page Up)
      // are in English on Polish and Ukrainian keyboards. A sign without
      // letters (a decimal point) is no sentence in any language.
      const name = /^key[A-Z]/.test(key) ? /^[\w' -]+$/ : /^[\w'-]+$/;
      if (text === tables.en[key] && /\p{L}/u.test(text)) assert.match(text, name, `${language}.${key} is English: ${text}`);
      let own = text.toLowerCase();
      for (const q of quoted) own = own.replaceAll(q, '');
      const w = words(own);
      for (let i = 0; i + 4 <= w.length; i += 1) {
        const run = w.slice(i, i + 4).join(' ');
        assert.ok(!englishRuns.has(run), `${language}.${key} holds English: "${run}"`);
      }
    }
  }
});

test('every word that the page\'s HTML and scripts ask for is in every language', async () => {
  const tables = await loadTables();
  const shell = readFileSync(path.join(pageDirectory, 'shell.html'), 'utf8');
  const fromHtml = [...shell.matchAll(/data-word(?:-[a-z-]+)?="(\w+)"/g)].map((m) => m[1]);
  assert.ok(fromHtml.length > 50, `only ${fromHtml.length} words found in shell.html`);
  // Parameters written into the HTML fill the message's parameters exactly.
  for (const m of shell.matchAll(/data-word="(\w+)" data-word-params='([^']*)'/g)) {
    assert.deepEqual(Object.keys(JSON.parse(m[2])).sort(), sortedParameters(tables.en[m[1]]), m[0]);
  }
  const { keys, unfollowed, functions } = scanWordKeys(pageDirectory);
  // The scan found the functions that hand a key on (a fault in it would
  // find almost nothing) and the keys of the steps' sentences, which come
  // out of conditions.
  for (const fn of ['caption.js sayInCaption', 'screen.js nameScreen', 'run_caption.js captionSays']) {
    assert.ok(functions.includes(fn), `${fn} among ${functions}`);
  }
  for (const key of ['entryZ', 'coilSideDown', 'endConnectionBelowFromApex', 'groupConnection', 'tableBus',
                     'linkSpeedRefused', 'resume', 'timelineValue']) {
    assert.ok(keys.has(key), `the scan missed ${key}`);
  }
  console.log(`${fromHtml.length} words named in shell.html, ${keys.size} asked for by the scripts; ` +
              `followed through ${functions.join(', ')}; records read for ${unfollowed.join('; ')}`);
  const asked = [...fromHtml.map((key) => [key, 'shell.html']), ...keys];
  for (const language of kLanguages) {
    for (const [key, at] of asked) assert.ok(key in tables[language], `${language} lacks ${key}, asked for at ${at}`);
  }
});

// The pace writes its seconds without Intl.NumberFormat (decimal.js), with
// each language's decimal separator from its table: what it writes is what
// Intl.NumberFormat would, for the paces a run has and beyond.
test('the pace\'s seconds are written as Intl.NumberFormat writes them, in every language', async () => {
  const { significantDecimal } = await import(pathToFileURL(path.join(pageDirectory, 'decimal.js')).href);
  const tables = await loadTables();
  const paces = [0, 2 ** -10, 2 ** -6, 0.125, 0.5, 1, 1.5, 2 ** 6, 2 ** 9, Math.fround(0.1), Math.fround(0.3),
                 1 / 3, 2 / 3, 9.9999996, 999.9996, 1000, 2 ** 20, 2 ** 40, 1e-7, 123.4567];
  for (const language of kLanguages) {
    const locale = `${language === 'zh' ? 'zh-Hans' : language}-u-nu-latn`;
    const intl = new Intl.NumberFormat(locale, { maximumSignificantDigits: 6 });
    for (const pace of paces) {
      assert.equal(significantDecimal(pace, tables[language].decimalSeparator, locale), intl.format(pace),
                   `${language}: ${pace}`);
    }
  }
});
