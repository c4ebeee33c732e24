// The print view: one A4 landscape sheet with the title, the values (Z,
// p', y1, and the pole pitch τ and q as the program keeps them), the
// screen in the light colours (always, in print, to save ink) as large as
// the sheet allows, and the winding table: each phase's coil sides in
// tracing order, every side the run has drawn, their slots and directions
// left empty on the worksheet and filled in on the answer sheet. The
// worksheet's screen gives no answer away: the bare slot grid as the
// tracing began (the timeline's first position), or, where the teacher
// ticks the box below the table, phase U traced as an example; the answer
// sheet's is the drawing as the run left it. Without the timeline's
// screens (not recorded) both show the drawing. Print worksheet and Print
// with answers print it; the browser's own Print (Ctrl+P) prints the
// answer sheet. The answer sheet ends with the teacher's view of the
// practice, where one ended (practice_rules.js). The page's print
// style sheet (page_print.css) shows nothing else: no button, key or
// caption.
import { kPhaseNames } from './phases.js';
import { drawScaled } from './picture.js';
import { writeRuleTables } from './practice_rules.js';
import { polePitch, printFrame, slotsPerPolePhase } from './program.js';
import { listenToRun, runState } from './run_state.js';
import { listenToLanguage, numberLocale, put, say } from './words.js';

const kWidth = 640;
const kHeight = 350;
// Each pixel of the screen a square of 4 x 4: sharp at the sheet's size.
const kScale = 4;
// Sides per row of the table, so that a large winding's table stays on the
// sheet in rows of its own.
const kSidesPerRow = 24;

const sheet = document.getElementById('print-sheet');
const values = document.getElementById('print-values');
// How the run joins its coil groups, under the values.
const groups = document.getElementById('print-groups');
const note = document.getElementById('print-note');
const screen = document.getElementById('print-screen');
const tables = document.getElementById('print-tables');

const example = document.getElementById('print-example');
const rules = document.getElementById('print-rules');

let withAnswers = true;  // until a button asks for the worksheet
let phases = [];  // by phase: [{ slot, upwards, newGroup }]
let busPassed = false;  // a connection between coil groups came before the next side
let phaseUDrawn = 0;  // the timeline's position once phase U's last step drawn so far is

listenToRun({
  runShown() {
    phases = [];
    phaseUDrawn = 0;
  },
  stepDrawn(state, previous, step) {
    if (step.phase === 1) phaseUDrawn = step.overall;
    if (step.step === 1) busPassed = false;
    if (step.kind === 'bus') busPassed = true;
    if (step.kind !== 'coilSide') return;
    (phases[step.phase - 1] ??= []).push({ slot: step.slot, upwards: step.upwards, newGroup: busPassed });
    busPassed = false;
  },
});

function number(value) {
  return new Intl.NumberFormat(numberLocale(), { maximumSignificantDigits: 7 }).format(value);
}

function writeValues() {
  const typed = runState().values;
  if (typed.length < 3) {
    for (const line of [values, groups]) {
      line.textContent = '';
      line.removeAttribute('data-word');
    }
    return;
  }
  put(values, 'printValues', {
    z: typed[0], p: typed[1], y1: typed[2], tau: number(polePitch()), q: number(slotsPerPolePhase()),
  });
  put(groups, 'printGroups', {
    connection: say(runState().groups === 'aiding' ? 'groupsAiding' : 'groupsAlternate'),
  });
}

// The timeline's position the sheet shows, -1 for the drawing as it stands.
function screenPosition() {
  if (withAnswers || !runState().timeline.recorded) return -1;
  return example.checked ? phaseUDrawn : 0;
}

function writeScreen() {
  const pixels = printFrame(kWidth, kHeight, screenPosition());
  if (!pixels) return;
  const words = new Uint32Array(pixels.slice().buffer);
  drawScaled(screen, words, kWidth, kHeight, kScale);
}

function cell(tag, key, text) {
  const element = document.createElement(tag);
  if (key) put(element, key);
  else element.textContent = text;
  return element;
}

// One table per row of sides: a header of the sides' numbers, then for
// each phase a row of slots and a row of directions (⊗ up, ⊙ down). The
// first side after a connection between coil groups begins a pole pair's
// group: a stronger line before it.
function writeTables() {
  const count = Math.max(0, ...phases.map((sides) => (sides ? sides.length : 0)));
  const parts = [];
  for (let first = 0; first < count; first += kSidesPerRow) {
    const last = Math.min(count, first + kSidesPerRow);
    const table = document.createElement('table');
    const head = table.createTHead().insertRow();
    head.append(cell('th', 'tablePhase'), cell('th', 'tableSide'));
    for (let side = first; side < last; side += 1) head.append(cell('th', null, String(side + 1)));
    phases.forEach((sides, index) => {
      if (!sides) return;
      const body = table.createTBody();
      const slotRow = body.insertRow();
      const directionRow = body.insertRow();
      const name = cell('th', null, kPhaseNames[index] ?? String(index + 1));
      name.rowSpan = 2;
      name.scope = 'rowgroup';
      slotRow.append(name, cell('th', 'tableSlot'));
      directionRow.append(cell('th', 'tableDirection'));
      for (let i = first; i < last; i += 1) {
        const side = sides[i];
        const slot = cell('td', null, side && withAnswers ? side.slot : '');
        const direction = cell('td', null, side && withAnswers ? (side.upwards ? '⊗' : '⊙') : '');
        if (side?.newGroup) {
          slot.className = 'group-start';
          direction.className = 'group-start';
        }
        slotRow.append(slot);
        directionRow.append(direction);
      }
    });
    parts.push(table);
  }
  tables.replaceChildren(...parts);
}

function writeSheet() {
  sheet.dataset.sheet = withAnswers ? 'answers' : 'worksheet';
  put(note, withAnswers ? 'printAnswersNote' : 'printWorksheetNote');
  writeValues();
  writeScreen();
  writeTables();
  // The worksheet gives no answer away, nor how many were missed.
  if (withAnswers) {
    writeRuleTables(rules, true);
  } else {
    rules.replaceChildren();
    rules.hidden = true;
  }
}

// Written as the print begins, whichever way it is asked for; afterwards a
// print asked for by the browser is the answer sheet again.
window.addEventListener('beforeprint', writeSheet);
window.addEventListener('afterprint', () => {
  withAnswers = true;
});

function printSheet(answers) {
  withAnswers = answers;
  writeSheet();
  window.print();
}

document.getElementById('print-worksheet').addEventListener('click', () => printSheet(false));
document.getElementById('print-answers').addEventListener('click', () => printSheet(true));

listenToLanguage({
  languageChanged() {
    if (sheet.dataset.sheet) writeValues();
  },
});
