// What one part of the page tells the others. A listener is an object with
// a method for each event it wants to hear of; the part that tells calls
// tell(event, ...arguments). This file imports nothing, so that a part may
// ask to be told while the page's files are read, in whatever order.
function events() {
  const listeners = [];
  return {
    listen: (listener) => listeners.push(listener),
    tell(name, ...args) {
      for (const listener of listeners) listener[name]?.(...args);
    },
  };
}

// The run as the program tells it: runStarts(), numberEntered(text),
// stepBegins(phase, step, overall, delaySeconds), stepDrawn(step),
// runEnded().
export const runEvents = events();

// pauseChanged(paused): the program was paused or went on.
export const pauseEvents = events();

// languageChanged(language): the page is written in another language.
export const languageEvents = events();

// The practice, where the student places each coil side:
// practiceStarts({ total }) when a run that asks begins (total: the
// questions it will ask), practiceAnswered({ right, asked, total }) after
// each answer (right: answered right at the first try), practiceEnds({
// right, asked, total, byPhase }) when its tracing is over (byPhase: { U:
// { right, asked }, ... }).
export const practiceEvents = events();

// questionChanged(open): a question of the practice opened (the program is
// held until it is answered) or closed.
export const questionEvents = events();
