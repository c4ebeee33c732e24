// The page's own words in the reader's language: English, German, Spanish,
// French, Polish or Ukrainian, chosen by ?lang=xx, else by the browser's
// preferred languages, else English, and switched at any time with the
// language control. The program's own texts (the screen, the error dialog,
// the window title) are never translated.
//
// An element shows a message through put(), which remembers the message on
// the element (data-word, data-word-params), so that a change of language
// writes every element again. Attributes work the same way through
// data-word-<attribute>.
import { languageEvents } from './page_events.js';
import de from './words/de.js';
import en from './words/en.js';
import es from './words/es.js';
import fr from './words/fr.js';
import pl from './words/pl.js';
import uk from './words/uk.js';

const kMessages = { en, de, es, fr, pl, uk };
export const languages = Object.keys(kMessages);
const select = document.getElementById('language');
let current = chooseLanguage();

function supported(code) {
  const primary = String(code || '').toLowerCase().split('-')[0];
  return languages.includes(primary) ? primary : null;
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

// The message in the current language with its {placeholders} filled in
// (as text: the page writes it with textContent, never as markup).
export function say(key, params) {
  const table = kMessages[current];
  const text = key in table ? table[key] : kMessages.en[key];
  return text.replace(/\{(\w+)\}/g, (whole, name) =>
    params && name in params ? String(params[name]) : whole);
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
  current = supported(code) || 'en';
  document.documentElement.lang = current;
  select.value = current;
  writeAll();
  languageEvents.tell('languageChanged', current);
}

select.addEventListener('change', () => use(select.value));

// Writes the page in the chosen language; run once when the page starts.
export const startWords = () => use(current);
