// The page's word tables: every language has every message of the English
// table, with the same placeholders, and every word the page's HTML names
// is in them. Reads the tables as the page does, without a browser.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const pageDirectory = path.resolve(path.dirname(fileURLToPath(import.meta.url)),
                                   '../../console/web/page');
const kLanguages = ['en', 'de', 'es', 'fr', 'pl', 'uk'];

// The word tables are the page's own modules, imported as the page imports them.
async function loadTables() {
  const tables = {};
  for (const language of kLanguages) {
    const file = pathToFileURL(path.join(pageDirectory, 'words', `${language}.js`)).href;
    tables[language] = (await import(file)).default;
  }
  return tables;
}

const placeholders = (text) => [...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]).sort();

test('every language has every message, with the same placeholders', async () => {
  const tables = await loadTables();
  assert.deepEqual(Object.keys(tables).sort(), [...kLanguages].sort());
  const english = tables.en;
  for (const language of kLanguages) {
    const table = tables[language];
    assert.deepEqual(Object.keys(table).sort(), Object.keys(english).sort(), `${language}: messages`);
    for (const [key, text] of Object.entries(table)) {
      assert.equal(typeof text, 'string', `${language}.${key}`);
      assert.notEqual(text.trim(), '', `${language}.${key} is empty`);
      assert.deepEqual(placeholders(text), placeholders(english[key]), `${language}.${key}: placeholders`);
    }
  }
});

test('the translations are translated, not English left in place', async () => {
  const tables = await loadTables();
  // Words that are the same in some languages (Pause, Tab, Enter...) are
  // allowed; a whole table of copies is not.
  for (const language of kLanguages.filter((l) => l !== 'en')) {
    const same = Object.keys(tables.en).filter((key) => tables[language][key] === tables.en[key]);
    assert.ok(same.length <= 6, `${language} repeats the English of: ${same}`);
  }
});

test('every word the page\'s HTML asks for is in the tables', async () => {
  const english = (await loadTables()).en;
  const shell = readFileSync(path.join(pageDirectory, 'shell.html'), 'utf8');
  const asked = [...shell.matchAll(/data-word(?:-[a-z-]+)?="(\w+)"/g)].map((m) => m[1]);
  assert.ok(asked.length > 50, `only ${asked.length} words found in shell.html`);
  for (const key of asked) assert.ok(key in english, `shell.html asks for ${key}`);
  // Parameters written into the HTML fill the message's placeholders exactly.
  for (const m of shell.matchAll(/data-word="(\w+)" data-word-params='([^']*)'/g)) {
    assert.deepEqual(Object.keys(JSON.parse(m[2])).sort(), placeholders(english[m[1]]), m[0]);
  }
});
