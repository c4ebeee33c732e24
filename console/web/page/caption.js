// The caption under the screen: what the program is doing, read out by
// screen readers (a polite live region). At top speed the steps come far
// faster than anyone can read, so the run's own sentences change it at most
// twice a second; the latest sentence is always the one shown in the end.
// What the reader asked for (a step, a move of the timeline, a pause) is
// shown at once, in the frame that shows its screen.
import { listenToLanguage, say } from './words.js';

const kShortestGapMilliseconds = 500;
const caption = document.getElementById('caption');
let latest = null;  // builds the latest sentence, or sentences, in the current language
let shownAt = -Infinity;
let timer = null;

// One sentence as the caption's text; several each on a line of its own,
// so that they never run together.
export function writeSentences(element, sentences) {
  if (!Array.isArray(sentences)) {
    element.textContent = sentences;
    return;
  }
  element.replaceChildren(...sentences.map((text) => {
    const line = document.createElement('span');
    line.className = 'sentence';
    line.textContent = text;
    return line;
  }));
}

function write() {
  if (timer !== null) clearTimeout(timer);
  timer = null;
  shownAt = performance.now();
  writeSentences(caption, latest ? latest() : '');
}

// Shows what `build` makes (a sentence, or a list of them): now, or as soon
// as the last one has been up long enough. A program drawing flat out keeps
// the page's thread busy between its turns, and the browser may run the
// timer late: a sentence that comes when the wait is over is shown at once.
export function showCaption(build, now = false) {
  latest = build;
  const wait = shownAt + kShortestGapMilliseconds - performance.now();
  if (now || wait <= 0) write();
  else if (timer === null) timer = setTimeout(write, wait);
}

// A message of the word tables as the sentence.
export function sayInCaption(key, params, now = false) {
  showCaption(() => say(key, params), now);
}

listenToLanguage({
  languageChanged() {
    if (latest && timer === null) writeSentences(caption, latest());
  },
});
