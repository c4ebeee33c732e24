// The page's own words in the reader's language: English, German, Spanish,
// French, Italian, Polish, Portuguese, Russian, Turkish, Ukrainian, Chinese
// (simplified) or Arabic, chosen by ?lang=xx, else by the browser's
// preferred languages, else English, and switched at any time with the
// language control. The program's own texts (the screen, the error dialog,
// the window title) are never translated. Arabic is written right to left:
// the page's words, controls, table and dialogs run right to left, while
// the program's screen stays as it is.
//
// An element shows a message through put(), which remembers the message on
// the element (data-word, data-word-params), so that a change of language
// writes every element again. Attributes work the same way through
// data-word-<attribute>.
//
// A message is text with {name} for a parameter, and
// {name, plural, one {…} other {…}} for words counted by a parameter: the
// branch that the language's plural rules (Intl.PluralRules) choose for its
// value, # standing for the value. Message keys are written out whole, as
// literals, where the page asks for them, so that the tests find them all.
import { embeddedText } from './embedded.js';

// The word tables (words/*.js) stand in the page compressed together, each
// language's the list of its messages in the order of the message keys, a
// line each in the order of the languages' codes; keys and codes stand
// beside them (assemble_page.mjs). The whole is decompressed once, before
// the page is written (a few milliseconds); English's table and that of
// the language the page opens in are read then, the others after.
const kKeys = JSON.parse(document.getElementById('page-word-keys').textContent);
const kCodes = JSON.parse(document.getElementById('page-word-languages').textContent);
let lines = null;  // the promise of the languages' lines
const loading = new Map();  // code -> the promise of its table
const kMessages = {};  // code -> the table, once read
// The language tag of the page where it says more than the code: the
// simplified script for Chinese, so that the system's fonts for it are used.
const kTags = { zh: 'zh-Hans' };
const kRightToLeft = ['ar'];
const select = document.getElementById('language');
let current = 'en';  // chosen once the tables are loaded
let pluralRules = new Intl.PluralRules(current);

function supported(code) {
  const primary = String(code || '').toLowerCase().split('-')[0];
  return kCodes.includes(primary) ? primary : null;
}

// A message the language lacks stands as null in its list.
function loadTable(code) {
  if (!loading.has(code)) {
    lines ??= embeddedText('page-words').then((text) => text.split('\n'));
    loading.set(code, lines.then((all) => {
      const messages = JSON.parse(all[kCodes.indexOf(code)]);
      const table = {};
      kKeys.forEach((key, i) => {
        if (messages[i] !== null) table[key] = messages[i];
      });
      kMessages[code] = table;
    }));
  }
  return loading.get(code);
}

function chooseLanguage() {
  const asked = supported(new URLSearchParams(location.search).get('lang'));
  if (asked) return asked;
  for (const preferred of navigator.languages || [navigator.language]) {
    const found = supported(preferred);
    if (found) return found;
  }
  return 'en';
}

export const language = () => current;

// The parts of the page that write words of their own beyond put()'s
// elements: each listener's languageChanged(language) is called once the
// page is written in a language, at the start and at each change.
const languageListeners = [];
export function listenToLanguage(listener) {
  languageListeners.push(listener);
}

// The locale for numbers the page writes itself: Western digits in every
// language, as on the program's screen.
export const numberLocale = () => `${kTags[current] || current}-u-nu-latn`;

// A message this language lacks is said in English, and reported: every
// language has every message.
function messageOf(key) {
  const table = kMessages[current];
  if (key in table) return table[key];
  console.error(`No ${current} words for the message ${key}`);
  return kMessages.en[key] ?? key;
}

// The text of `message` with its parameters and plural branches filled in.
function fill(message, params) {
  let text = '';
  let i = 0;
  while (i < message.length) {
    const open = message.indexOf('{', i);
    if (open < 0) break;
    text += message.slice(i, open);
    const close = matchingBrace(message, open);
    text += placeholder(message.slice(open + 1, close), params);
    i = close + 1;
  }
  return text + message.slice(i);
}

function matchingBrace(message, open) {
  let depth = 0;
  for (let i = open; i < message.length; i += 1) {
    if (message[i] === '{') depth += 1;
    else if (message[i] === '}' && --depth === 0) return i;
  }
  throw new Error(`Unbalanced braces in the message "${message}"`);
}

// "name", or "name, plural, category {text} ...".
function placeholder(inside, params) {
  const plural = /^(\w+),\s*plural,\s*/.exec(inside);
  const name = plural ? plural[1] : inside;
  if (!params || !(name in params)) return `{${inside}}`;
  const value = params[name];
  if (!plural) return String(value);
  const branches = pluralBranches(inside.slice(plural[0].length));
  const chosen = branches[pluralRules.select(Number(value))] ?? branches.other;
  return fill(chosen.replaceAll('#', String(value)), params);
}

function pluralBranches(text) {
  const branches = {};
  const category = /\s*(\w+)\s*\{/y;
  let i = 0;
  while (i < text.length && text.slice(i).trim()) {
    category.lastIndex = i;
    const found = category.exec(text);
    if (!found) throw new Error(`A plural branch without a category in "${text}"`);
    const open = category.lastIndex - 1;
    const close = matchingBrace(text, open);
    branches[found[1]] = text.slice(open + 1, close);
    i = close + 1;
  }
  return branches;
}

// The message in the current language with its parameters filled in (as
// text: the page writes it with textContent, never as markup).
export function say(key, params) {
  return fill(messageOf(key), params);
}

function paramsOf(element, attribute) {
  const text = element.getAttribute(`data-word${attribute ? `-${attribute}` : ''}-params`);
  return text ? JSON.parse(text) : undefined;
}

// Shows message `key` as the element's text, or as its `attribute`.
export function put(element, key, params, attribute) {
  const suffix = attribute ? `-${attribute}` : '';
  element.setAttribute(`data-word${suffix}`, key);
  if (params) element.setAttribute(`data-word${suffix}-params`, JSON.stringify(params));
  else element.removeAttribute(`data-word${suffix}-params`);
  write(element, attribute);
}

function write(element, attribute) {
  const key = element.getAttribute(`data-word${attribute ? `-${attribute}` : ''}`);
  const text = say(key, paramsOf(element, attribute));
  if (attribute) element.setAttribute(attribute, text);
  else element.textContent = text;
}

const kAttributes = ['aria-label', 'title'];

function writeAll() {
  for (const element of document.querySelectorAll('[data-word]')) write(element);
  for (const attribute of kAttributes) {
    for (const element of document.querySelectorAll(`[data-word-${attribute}]`)) {
      write(element, attribute);
    }
  }
}

function use(code) {
  writeLanguage(code);
  tellLanguage();
}

function writeLanguage(code) {
  current = supported(code) || 'en';
  pluralRules = new Intl.PluralRules(current);
  const root = document.documentElement;
  root.lang = kTags[current] || current;
  root.dir = kRightToLeft.includes(current) ? 'rtl' : 'ltr';
  select.value = current;
  writeAll();
}

// A language chosen is written at once, or, while its table is still being
// read, once it is; of several chosen meanwhile, the last.
let chosen = null;
select.addEventListener('change', () => {
  const code = supported(select.value) || 'en';
  chosen = code;
  if (kMessages[code]) {
    use(code);
    return;
  }
  loadTable(code).then(() => {
    if (chosen === code) use(code);
  });
});

// Reads the word tables the page is first written with out of the page,
// before the page is written: the language `asked` for where the page has
// it (a course platform's launch data), else as the page's address or the
// browser says.
export async function loadWords(asked = null) {
  current = supported(asked) || chooseLanguage();
  await Promise.all([loadTable('en'), loadTable(current)]);
}

// Reads the other languages' tables, one after the other, so that a
// language chosen later is written at once.
export async function loadOtherWords() {
  for (const code of kCodes) await loadTable(code);
}

// Writes the page in the chosen language; run once when the page starts,
// once the tables are loaded: its elements first (startWords), and what
// follows the language (tellLanguage) in a task of its own, so that
// neither keeps the browser busy long.
export const startWords = () => writeLanguage(current);
export function tellLanguage() {
  for (const listener of languageListeners) listener.languageChanged(current);
}
