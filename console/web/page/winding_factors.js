// Each phase's winding factor of the fundamental, under the winding table:
// the phase's EMF as a share of the arithmetic sum of its coil sides' EMFs,
// as the program works it out from the slots and directions its tracing
// draws. The program knows it from the tables as soon as the tracing
// begins, but a phase's value is shown only once the phase is drawn (its
// last step), as the table shows only the rows drawn: a value beside a
// phase not yet on the screen would say what nothing shown explains. It
// follows the timeline as the rows do, and is written, in the page's number
// format, only while the table is open.
import { windingFactor } from './program.js';
import { listenToRun } from './run_state.js';
import { listenToLanguage, numberLocale } from './words.js';

const panel = document.getElementById('table-panel');
const table = document.getElementById('winding-factors');
const cells = [...table.tBodies[0].rows[0].cells];  // U, V, W
let factors = [];  // by phase, from 0: { value, overall (the phase's last step) }
let position = null;  // the timeline's position, null for the live end
let format = null;  // { locale, numbers: its Intl.NumberFormat }

function formatted(value) {
  const locale = numberLocale();
  if (format?.locale !== locale) {
    const digits = { minimumFractionDigits: 3, maximumFractionDigits: 3 };
    format = { locale, numbers: new Intl.NumberFormat(locale, digits) };
  }
  return format.numbers.format(value);
}

function show() {
  let any = false;
  cells.forEach((cell, i) => {
    const factor = factors[i];
    if (panel.open && factor && (position === null || position >= factor.overall)) {
      cell.dataset.windingFactor = factor.value.toFixed(3);
      cell.textContent = formatted(factor.value);
      any = true;
    } else if (cell.dataset.windingFactor !== undefined) {
      delete cell.dataset.windingFactor;
      cell.textContent = '';
    }
  });
  table.hidden = !any;
}

panel.addEventListener('toggle', show);

listenToRun({
  runShown() {
    factors = [];
    position = null;
    show();
  },
  stepDrawn(state, previous, step) {
    if (step.step !== step.steps) return;
    const value = windingFactor(step.phase);
    if (value >= 0) factors[step.phase - 1] = { value, overall: step.overall };
    show();
  },
  positionShown(state) {
    position = state.timeline.shown;
    show();
  },
});

listenToLanguage({ languageChanged: show });
