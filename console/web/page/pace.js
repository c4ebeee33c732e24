// The pace of the tracing, as the program holds it: its pause before each
// step (stepDelay), e.g. "0.125 s per step"; and the speed it stands for,
// the number of + keys (- keys below 0) that make it from the first pace of
// one second, for a link to the run. The readout keeps the room of a long
// pace (ten + keys), so that a new pace moves nothing beside it.
import { kFastestTypedSpeed } from 'schemes-generated/typed_keys.js';
import { significantDecimal } from './decimal.js';
import { listenToRun } from './run_state.js';
import { listenToLanguage, numberLocale, put, say } from './words.js';

const kLongPace = 2 ** -10;
const readout = document.getElementById('pace');
const room = document.getElementById('pace-room');

function seconds(value) {
  return significantDecimal(value, say('decimalSeparator'), numberLocale());
}

// `delay`: seconds, from the last step that began; null before the tracing.
function write(delay) {
  if (delay === null) {
    readout.removeAttribute('data-word');
    readout.textContent = '';
    return;
  }
  put(readout, 'pace', { seconds: seconds(delay) });
}

let shown = null;
listenToRun({
  changed(state) {
    if (state.delay === shown) return;
    shown = state.delay;
    write(shown);
  },
});
listenToLanguage({
  languageChanged() {
    put(room, 'pace', { seconds: seconds(kLongPace) });
    write(shown);
  },
});

// The speed of a pause before each step of `delay` seconds, -6 to 6.
export function speedOfDelay(delay) {
  if (delay <= 0) return kFastestTypedSpeed;
  const speed = Math.round(-Math.log2(delay));
  return Math.max(-kFastestTypedSpeed, Math.min(kFastestTypedSpeed, speed));
}
