// The tab's title, in the page's language. The program gives its window a
// title in its own words; the tab keeps the page's instead, so that it
// reads in the reader's language.
import { listenToLanguage, say } from './words.js';

listenToLanguage({
  languageChanged() {
    document.title = say('tabTitle');
  },
});

// The program's window title: not the tab's.
export function titleChanged() {}
