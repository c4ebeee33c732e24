// The page's own words in twelve languages, chosen by ?lang=, by the
// browser's preferred languages or with the language control; words counted
// by each language's plural rules; Arabic right to left; the program's own
// words and pixels stay as they are in every language.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  captionEndsWith, moveTimeline, pageUrl, referenceScreen, sharedBrowser, typeKeys, waitForScreen,
  waitForTimelineEnd, withPage,
} from './support.mjs';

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
  it: ['Di nuovo', 'Pausa', 'Tasti', 'Salva immagine', 'Schermo intero', 'Guida', 'Lingua',
       'Tabella dell’avvolgimento', 'Chiudi', 'Schermo del programma: digitare i numeri che chiede'],
  pt: ['De novo', 'Pausa', 'Teclas', 'Guardar imagem', 'Ecrã inteiro', 'Ajuda', 'Idioma', 'Tabela do enrolamento',
       'Fechar', 'Ecrã do programa: escreva os números que ele pede'],
  ru: ['Ещё раз', 'Пауза', 'Клавиши', 'Сохранить изображение', 'Во весь экран', 'Справка', 'Язык',
       'Таблица обмотки', 'Закрыть', 'Экран программы: введите числа, которые она запрашивает'],
  tr: ['Yeniden', 'Duraklat', 'Tuşlar', 'Resmi kaydet', 'Tam ekran', 'Yardım', 'Dil', 'Sargı tablosu', 'Kapat',
       'Programın ekranı: istediği sayıları yazın'],
  zh: ['重新运行', '暂停', '按键', '保存图片', '全屏', '帮助', '语言', '绕组表', '关闭', '程序屏幕：请输入程序要求的数字'],
  ar: ['تشغيل من جديد', 'إيقاف مؤقت', 'المفاتيح', 'حفظ الصورة', 'ملء الشاشة', 'مساعدة', 'اللغة', 'جدول اللف',
       'إغلاق', 'شاشة البرنامج: اكتب الأعداد التي يطلبها'],
};
// The page's language tag where it says more than the code, and Arabic's
// direction.
const kTags = { zh: 'zh-Hans' };
const direction = (language) => (language === 'ar' ? 'rtl' : 'ltr');

const pageNames = (page) => page.evaluate(() => {
  const text = (selector) => document.querySelector(selector).textContent;
  return {
    language: document.documentElement.lang,
    direction: document.documentElement.dir,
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
        assert.deepEqual(await pageNames(page), {
          language: kTags[language] ?? language, direction: direction(language), chosen: language, names,
        });
        // The system's fonts: the page brings none of its own.
        assert.equal(await page.evaluate(() => document.fonts.size), 0);
      }, { url: `${pageUrl}?lang=${language}` });
    });
  }

  test('the browser\'s preferred languages choose, ?lang= comes first, English when none is known', async () => {
    const cases = [
      [['pl-PL', 'en-US'], '', 'pl'],
      [['ja', 'uk-UA', 'de'], '', 'uk'],
      [['ja', 'ko'], '', 'en'],
      [['ja', 'zh-CN'], '', 'zh-Hans'],
      [['ar-EG', 'en'], '', 'ar'],
      [['pt-BR'], '', 'pt'],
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
      await page.select('#language', 'ar');
      assert.deepEqual(await pageNames(page), { language: 'ar', direction: 'rtl', chosen: 'ar', names: kNames.ar });
      await page.select('#language', 'en');
      assert.deepEqual(await pageNames(page), { language: 'en', direction: 'ltr', chosen: 'en', names: kNames.en });
    });
  });

  // Its width is written out (so that the browser need not lay out every
  // name to find it): each name must still fit, as wide as the browser would
  // make a control holding that name alone, on a page read either way.
  test('the language control has room for every language\'s name', async () => {
    for (const language of ['en', 'ar']) {
      await withPage(browser(), async (page) => {
        const tooWide = await page.evaluate(() => {
          const select = document.getElementById('language');
          const width = select.getBoundingClientRect().width;
          return [...select.options].flatMap((option) => {
            const alone = select.cloneNode(false);
            alone.removeAttribute('id');
            alone.style.width = 'auto';
            alone.append(option.cloneNode(true));
            select.after(alone);
            const needed = alone.getBoundingClientRect().width;
            alone.remove();
            return needed > width ? [`${option.value}: ${needed} > ${width}`] : [];
          });
        });
        assert.deepEqual(tooWide, [], language);
      }, { url: `${pageUrl}?lang=${language}` });
    }
  });
});

// The timeline's value as a screen reader reads it.
const timelineValue = (page) => page.$eval('#timeline', (r) => r.getAttribute('aria-valuetext'));

describe('counted words, by each language\'s plural rules', () => {
  // Z = 3: one step a phase, three in all; V's step has both its terminals.
  test('steps drawn and terminals: one, two, few', async () => {
    await withPage(browser(), async (page) => {
      // Each '-' doubles the pause of the steps after it: the first step
      // stands alone for four seconds, time to hold it there.
      await typeKeys(page, '3\r2\r1\r--');
      await waitForTimelineEnd(page, 1);
      await page.click('#pause');
      await page.waitForFunction(() => document.getElementById('pause').textContent === 'Resume');
      assert.equal(await page.$eval('#timeline', (r) => r.max), '1');
      const oneOfOne = {
        en: '1 of 1 step drawn', de: '1 von 1 Schritt gezeichnet', fr: '1 étape tracée sur 1',
        pl: 'narysowano 1 z 1 kroku', ru: 'вычерчено 1 из 1 этапа', uk: 'накреслено 1 з 1 етапу',
        ar: 'رُسمت 1 من مرحلة واحدة', zh: '已绘制 1 步，共 1 步',
      };
      for (const [language, text] of Object.entries(oneOfOne)) {
        await page.select('#language', language);
        await page.waitForFunction((t) => document.getElementById('timeline').getAttribute('aria-valuetext') === t,
                                   { timeout: 30000 }, text).catch(() => {});
        assert.equal(await timelineValue(page), text, language);
      }
      await page.select('#language', 'en');
      await page.click('#pause');
      await waitForTimelineEnd(page, 3);
      assert.equal(await page.$eval('#timeline', (r) => r.max), '3');
      await moveTimeline(page, 1);
      const oneOfThree = {
        en: ['1 of 3 steps drawn', 'U, step 1 of 1: coil side in slot -1, downwards (⊙)'],
        fr: ['1 étape tracée sur 3', 'U, étape 1 sur 1\u00a0: côté de bobine dans l’encoche -1, vers le bas (⊙)'],
        pl: ['narysowano 1 z 3 kroków', 'U, krok 1 z 1: bok cewki w żłobku -1, w dół (⊙)'],
        ru: ['вычерчено 1 из 3 этапов', 'U, этап 1 из 1: сторона катушки в пазу -1, вниз (⊙)'],
        ar: ['رُسمت 1 من 3 مراحل', 'U، المرحلة 1 من 1: جانب الملف في المجرى -1، إلى الأسفل (⊙)'],
      };
      for (const [language, [value, sentence]] of Object.entries(oneOfThree)) {
        await page.select('#language', language);
        await captionEndsWith(page, sentence);
        assert.equal(await timelineValue(page), value, language);
      }
      // Two terminals in one step: V's only step.
      await moveTimeline(page, 2);
      const twoTerminals = {
        en: 'V, step 1 of 1: coil side in slot 0, upwards (⊗); terminals V1, V2',
        de: 'V, Schritt 1 von 1: Spulenseite in Nut 0, aufwärts (⊗); Anschlüsse V1, V2',
        pl: 'V, krok 1 z 1: bok cewki w żłobku 0, w górę (⊗); zaciski V1, V2',
        uk: 'V, етап 1 з 1: сторона котушки в пазу 0, угору (⊗); виводи V1, V2',
        ar: 'V، المرحلة 1 من 1: جانب الملف في المجرى 0، إلى الأعلى (⊗)؛ طرفا التوصيل V1, V2',
        zh: 'V 相，第 1 步，共 1 步：第 0 槽中的线圈边，向上（⊗）；出线端 V1, V2',
      };
      for (const [language, sentence] of Object.entries(twoTerminals)) {
        await page.select('#language', language);
        await captionEndsWith(page, sentence);
      }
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

  test('in Arabic: the page runs right to left around a screen that stays pixel for pixel the same', async () => {
    await withPage(browser(), async (page) => {
      const keys = '24\r2\r5\r++++++++';
      await page.evaluate(() => { document.getElementById('table-panel').open = true; });
      await typeKeys(page, keys);
      assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
      await page.waitForFunction(() => /W2/.test(document.getElementById('winding-table').textContent),
                                 { timeout: 30000 });
      const layout = await page.evaluate(() => {
        const lefts = (elements) => [...elements].filter((e) => e.getClientRects().length)
          .map((e) => Math.round(e.getBoundingClientRect().left));
        const canvas = document.getElementById('screen');
        return {
          direction: document.documentElement.dir,
          bar: lefts(document.querySelectorAll('#bar .controls > *')),
          lesson: lefts([document.getElementById('step-back'), document.getElementById('step')]),
          columns: lefts(document.querySelectorAll('#winding-table thead th')),
          tableAlign: getComputedStyle(document.querySelector('#winding-table td')).textAlign,
          screen: [getComputedStyle(canvas).transform, getComputedStyle(canvas).direction],
          errorDialog: document.getElementById('error-dialog').dir,
        };
      });
      const descending = (xs) => xs.every((x, i) => i === 0 || x < xs[i - 1]);
      assert.equal(layout.direction, 'rtl');
      assert.ok(layout.bar.length >= 7 && descending(layout.bar), `the bar: ${layout.bar}`);
      assert.ok(descending(layout.lesson), `Step back, Step: ${layout.lesson}`);
      assert.ok(layout.columns.length === 4 && descending(layout.columns), `the table: ${layout.columns}`);
      assert.equal(layout.tableAlign, 'right');
      // The screen is a picture in any direction; the program's dialog stays
      // in its own words, left to right.
      assert.equal(layout.screen[0], 'none');
      assert.equal(layout.errorDialog, 'ltr');
      await page.click('#help');
      assert.equal(await page.$eval('#help-dialog', (d) => getComputedStyle(d).direction), 'rtl');
      assert.equal(await waitForScreen(page, referenceScreen(keys)), 0);
    }, { url: `${pageUrl}?lang=ar` });
  });
});
