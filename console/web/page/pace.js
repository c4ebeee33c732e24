// The pace of the tracing, as the program holds it: its pause before each
// step (stepDelay), e.g. "0.125 s per step"; and the speed it stands for,
// the number of + keys (- keys below 0) that make it from the first pace of
// one second, for a link to the run. The readout keeps the room of a long
// pace (ten + keys), so that a new pace moves nothing beside it.
import { kFastestTypedSpeed } from 'schemes-generated/typed_keys.js';
import { languageEvents, runEvents } from './page_events.js';
import { significantDecimal } from './decimal.js';
import { numberLocale, put, say } from './words.js';

const kLongPace = 2 ** -10;
const readout = document.getElementById('pace');
const room = document.getElementById('pace-room');
let delay = null;  // seconds, from the last step that began

function seconds(value) {
  return significantDecimal(value, say('decimalSeparator'), numberLocale());
}

function write() {
  if (delay === null) {
    readout.removeAttribute('data-word');
    readout.textContent = '';
    return;
  }
  put(readout, 'pace', { seconds: seconds(delay) });
}

runEvents.listen({
  runStarts() {
    delay = null;
    write();
  },
  stepBegins(phase, step, overall, delaySeconds) {
    if (delaySeconds === delay) return;
    delay = delaySeconds;
    write();
  },
});
languageEvents.listen({
  languageChanged() {
    put(room, 'pace', { seconds: seconds(kLongPace) });
    write();
  },
});

// The program's pause before each step, in seconds; null before the tracing.
export const paceDelay = () => delay;

// The speed of the pace, -6 to 6; null before the tracing.
export function paceSpeed() {
  if (delay === null) return null;
  if (delay <= 0) return kFastestTypedSpeed;
  const speed = Math.round(-Math.log2(delay));
  return Math.max(-kFastestTypedSpeed, Math.min(kFastestTypedSpeed, speed));
}
