// The short notice beside the timeline: sentences in the page's words,
// written as text (never as markup) and again in each new language. Each
// part of the page keeps its own sentences there (the link's, the course
// platform's), so that one part's news does not wipe out another's.
import { put } from './words.js';

const notice = document.getElementById('notice');
const parts = new Map();  // part -> its sentences, in the order first told

// `messages`: [message key, parameters] for each sentence; none clears the
// part's sentences. (The key is read as messages[i][0], where the test that
// finds every key the page asks for can follow it to the callers' records.)
export function tell(part, messages) {
  const sentences = [];
  for (let i = 0; i < messages.length; i += 1) {
    const sentence = document.createElement('span');
    put(sentence, messages[i][0], messages[i][1]);
    sentences.push(sentence);
  }
  parts.set(part, sentences);
  notice.replaceChildren(...[...parts.values()].flat());
}
