// The room the caption keeps: as high as the longest of the sentences it
// says, written in the page's language with numbers as wide as a large
// winding gives them, each hidden in the caption's place. So the caption's
// box has its height before the first frame, and a new sentence (or a new
// language) moves nothing below it. A sentence longer still (a value typed
// with many digits) makes the box grow rather than be cut off.
import { writeSentences } from './caption.js';
import { sentenceOf } from './step_sentences.js';
import { listenToLanguage, say } from './words.js';

const room = document.getElementById('caption-room');
const kWide = '9999.999';
const kKinds = ['lead', 'coilSide', 'endConnectionAbove', 'endConnectionBelow', 'bus'];

function longestSentences() {
  // Each kind both ways: an end connection's two halves say different things.
  const steps = kKinds.flatMap((kind) => [false, true].map((upwards) => sentenceOf({
    phase: 3, step: 9998, steps: 9998, overall: 29994, kind, upwards,
    slot: kWide, from: kWide, to: kWide, labels: ['W1', 'W2'],
  })));
  const position = { position: 29994, steps: 29994 };
  return [
    ...steps.map((sentence) => say('timelineStep', Object.assign({ sentence }, position))),
    ...steps.map((sentence) => [sentence, say('drawingComplete')]),
    say('timelineGrid'),
    say('gridDrawn', { z: kWide, p: kWide, y1: kWide }),
    say('gridDrawnUnnumbered', { z: kWide, p: kWide, y1: kWide }),
    say('gridDrawnNoSlots', { z: kWide, p: kWide, y1: kWide }),
    ...['entryZ', 'entryP', 'entryY1', 'paused', 'pausedQuestion', 'endPrompt', 'runEnded'].map((key) => say(key)),
  ];
}

listenToLanguage({
  languageChanged() {
    room.replaceChildren(...longestSentences().map((sentences) => {
      const place = document.createElement('p');
      writeSentences(place, sentences);
      return place;
    }));
  },
});
