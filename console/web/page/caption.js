// The caption under the screen: one short sentence on what the program is
// doing, read out by screen readers (a polite live region). At top speed
// the steps come far faster than anyone can read, so the caption changes
// at most twice a second; the latest sentence is always the one shown in
// the end.
import { languageEvents } from './page_events.js';
import { say } from './words.js';

const kShortestGapMilliseconds = 500;
const caption = document.getElementById('caption');
let latest = null;  // builds the latest sentence in the current language
let shownAt = -Infinity;
let timer = null;

function write() {
  timer = null;
  shownAt = performance.now();
  caption.textContent = latest ? latest() : '';
}

// Shows the sentence that `build` makes, now or as soon as the last one
// has been up long enough. A program drawing flat out keeps the page's
// thread busy between its turns, and the browser may run the timer late:
// a sentence that comes when the wait is over is shown at once.
export function showCaption(build) {
  latest = build;
  const wait = shownAt + kShortestGapMilliseconds - performance.now();
  if (wait <= 0) {
    if (timer !== null) clearTimeout(timer);
    write();
  } else if (timer === null) {
    timer = setTimeout(write, wait);
  }
}

// A message of the word tables as the sentence.
export function sayInCaption(key, params) {
  showCaption(() => say(key, params));
}

languageEvents.listen({
  languageChanged() {
    if (latest && timer === null) caption.textContent = latest();
  },
});
