// The page's own words in six languages, chosen by ?lang=, by the browser's
// preferred languages or with the language control; the program's own
// words and pixels stay as they are in every language.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { pageUrl, referenceScreen, sharedBrowser, typeKeys, waitForScreen, withPage } from './support.mjs';

const browser = sharedBrowser();

// Run again (hidden until a run ends), Pause, Keys, Save picture, Full
// screen, Help, the language control's label, the table's summary, the
// help's Close button and the screen's name at the start.
const kNames = {
  en: ['Run again', 'Pause', 'Keys', 'Save picture', 'Full screen', 'Help', 'Language', 'Winding table',
       'Close', 'The program\'s screen: type the numbers it asks for'],
  de: ['Noch einmal', 'Pause', 'Tasten', 'Bild speichern', 'Vollbild', 'Hilfe', 'Sprache', 'Wicklungstabelle',
       'Schließen', 'Bildschirm des Programms: die erfragten Zahlen eingeben'],
  es: ['Otra vez', 'Pausa', 'Teclas', 'Guardar imagen', 'Pantalla completa', 'Ayuda', 'Idioma',
       'Tabla del devanado', 'Cerrar', 'Pantalla del programa: escriba los números que pide'],
  fr: ['Recommencer', 'Pause', 'Touches', 'Enregistrer l’image', 'Plein écran', 'Aide', 'Langue',
       'Tableau de l’enroulement', 'Fermer', 'Écran du programme\u00a0: tapez les nombres qu’il demande'],
  pl: ['Jeszcze raz', 'Pauza', 'Klawisze', 'Zapisz obraz', 'Pełny ekran', 'Pomoc', 'Język', 'Tabela uzwojenia',
       'Zamknij', 'Ekran programu: wpisz liczby, o które prosi'],
  uk: ['Ще раз', 'Пауза', 'Клавіші', 'Зберегти зображення', 'Повний екран', 'Довідка', 'Мова',
       'Таблиця обмотки', 'Закрити', 'Екран програми: введіть числа, які вона запитує'],
};

const pageNames = (page) => page.evaluate(() => {
  const text = (selector) => document.querySelector(selector).textContent;
  return {
    language: document.documentElement.lang,
    chosen: document.getElementById('language').value,
    names: [text('#run-again'), text('#pause'), text('#show-keys'), text('#save-picture'), text('#full-screen'),
            text('#help'), text('label[for="language"]'), text('#table-panel summary'), text('#help-close'),
            document.getElementById('screen').getAttribute('aria-label')],
  };
});

const preferring = (languages) => (page) => page.evaluateOnNewDocument((list) => {
  Object.defineProperty(navigator, 'languages', { get: () => list });
}, languages);

describe('the page\'s words', () => {
  for (const [language, names] of Object.entries(kNames)) {
    test(`?lang=${language}`, async () => {
      await withPage(browser(), async (page) => {
        assert.deepEqual(await pageNames(page), { language, chosen: language, names });
      }, { url: `${pageUrl}?lang=${language}` });
    });
  }

  test('the browser\'s preferred languages choose, ?lang= comes first, English when none is known', async () => {
    const cases = [
      [['pl-PL', 'en-US'], '', 'pl'],
      [['ja', 'uk-UA', 'de'], '', 'uk'],
      [['ja', 'zh-CN'], '', 'en'],
      [['pl-PL'], '?lang=es', 'es'],
      [['de'], '?lang=xx', 'de'],
    ];
    for (const [preferred, query, expected] of cases) {
      await withPage(browser(), async (page) => {
        assert.equal((await pageNames(page)).language, expected, `${preferred} ${query}`);
      }, { url: pageUrl + query, prepare: preferring(preferred) });
    }
  });

  test('the language control switches at any time', async () => {
    await withPage(browser(), async (page) => {
      await typeKeys(page, '24\r');
      await page.select('#language', 'fr');
      assert.deepEqual((await pageNames(page)).names.slice(1, 7), kNames.fr.slice(1, 7));
      const caption = 'Tapez le nombre de paires de pôles p\' (par exemple 2), puis Entrée.';
      await page.waitForFunction((c) => document.getElementById('caption').textContent === c, {}, caption);
      await page.select('#language', 'en');
      assert.deepEqual(await pageNames(page), { language: 'en', chosen: 'en', names: kNames.en });
    });
  });
});

test('the tab\'s title is in the page\'s language and follows the language control', async () => {
  const titles = {
    en: 'Schemes: lap, single-layer, short-pitch winding',
    de: 'Schemes: Schleifenwicklung, Einschichtwicklung, gesehnt',
    es: 'Schemes: devanado imbricado, de una capa, de paso acortado',
    fr: 'Schemes\u00a0: enroulement imbriqué, à une couche, à pas raccourci',
    pl: 'Schemes: uzwojenie pętlicowe, jednowarstwowe, o skróconym skoku',
    uk: 'Schemes: петльова одношарова обмотка з укороченим кроком',
  };
  await withPage(browser(), async (page) => {
    assert.equal(await page.title(), titles.de);
    // The program names its window as the run begins; the tab keeps its title.
    await typeKeys(page, '24\r2\r5\r');
    await page.waitForFunction(() => document.getElementById('pace').textContent !== '', { timeout: 30000 });
    for (const [language, title] of Object.entries(titles)) {
      await page.select('#language', language);
      assert.equal(await page.title(), title, language);
    }
  }, { url: `${pageUrl}?lang=de` });
});

describe('the program\'s words stay its own', () => {
  test('in Ukrainian: the same pixels, and the error dialog as the program words it', async () => {
    await withPage(browser(), async (page) => {
      const keys = '6\r2\r5\r++++++++';
      await typeKeys(page, keys);
      await page.waitForSelector('#error-dialog[open]', { timeout: 30000 });
      const dialog = await page.evaluate(() => ({
        title: document.getElementById('error-title').textContent,
        text: document.getElementById('error-text').textContent,
        yes: document.getElementById('error-yes').textContent,
        no: document.getElementById('error-no').textContent,
        language: document.getElementById('error-dialog').lang,
      }));
      assert.deepEqual(dialog, {
        title: 'Unhandled Error #5', text: 'Line:426\nIllegal function call\nContinue?', yes: 'Yes', no: 'No',
        language: 'en',
      });
      await page.click('#error-yes');
      assert.equal(await waitForScreen(page, referenceScreen(keys, '--on-error', 'continue')), 0);
      // The tab's title is the page's, in the page's language.
      assert.equal(await page.title(), 'Schemes: петльова одношарова обмотка з укороченим кроком');
    }, { url: `${pageUrl}?lang=uk` });
  });
});
