// The winding table: for each phase, its coil sides in tracing order with
// slot and direction, from terminal to terminal, with the buses between the
// pole pairs' coil groups. It grows as the program draws, and follows the
// timeline: only the rows drawn up to the position shown are there, the
// last of them marked as the current one (aria-current="step") and kept in
// view in the table's own scrolling box. Rows are written into the page
// only while the table is open (at most once a frame during a run), so
// that a fast run spends no time on a table nobody looks at. A coil side
// the student placed wrongly in a practice is marked (practice_panel.js).
import { phaseName } from './phases.js';
import { listenToRun } from './run_state.js';
import { put } from './words.js';

const panel = document.getElementById('table-panel');
const table = document.getElementById('winding-table');
const scroller = panel.querySelector('.table-scroll');
// By phase number: { name, sides, lastKind, body, header }.
let phases = [];
// Every row in order: { phase, data, overall (the step that drew it),
// wrong (a side answered wrongly), element }.
let rows = [];
let written = 0;  // rows written into the page
let position = null;  // the timeline's position, null for the live end
let current = null;  // the row marked as the current one
let flushRequested = false;

function clearTable() {
  for (const body of table.querySelectorAll('tbody')) body.remove();
  phases = [];
  rows = [];
  written = 0;
  current = null;
}

function phaseOf(phase, name) {
  if (!phases[phase]) {
    phases[phase] = { name, sides: 0, lastKind: null, body: null, header: null };
  }
  return phases[phase];
}

// A row's data is [message, params] spanning the three columns after the
// phase's, or [side, slot, direction message].
function addRow(phase, data, overall) {
  rows.push({ phase, data, overall, wrong: false, element: null });
}

function wordCell(row, key, params, span) {
  const cell = document.createElement('td');
  put(cell, key, params);
  if (span) cell.colSpan = span;
  row.appendChild(cell);
}

function textCell(row, text) {
  const cell = document.createElement('td');
  cell.textContent = text;
  row.appendChild(cell);
}

function rowElement(data) {
  const row = document.createElement('tr');
  if (data.length === 2) {
    wordCell(row, data[0], data[1], 3);
  } else {
    textCell(row, data[0]);
    textCell(row, data[1]);
    wordCell(row, data[2]);
  }
  return row;
}

// The side's number is followed by the mark, in words.
function markWrong(row) {
  row.element.dataset.answer = 'wrong';
  const mark = document.createElement('span');
  mark.className = 'answered-wrongly';
  put(mark, 'tableAnsweredWrongly');
  row.element.querySelector('td').append(' ', mark);
}

// Writes the rows not yet in the page; a phase's heading spans its rows.
function writeRows() {
  for (; written < rows.length; written += 1) {
    const row = rows[written];
    const phase = row.phase;
    row.element = rowElement(row.data);
    if (row.wrong) markWrong(row);
    if (!phase.body) {
      phase.body = document.createElement('tbody');
      phase.header = document.createElement('th');
      phase.header.scope = 'rowgroup';
      phase.header.textContent = phase.name;
      row.element.insertBefore(phase.header, row.element.firstChild);
      table.appendChild(phase.body);
    }
    phase.body.appendChild(row.element);
  }
}

// The rows drawn up to the position are shown, the others hidden; each
// heading spans the rows of its phase that are shown.
function showRows() {
  let shownCount = rows.length;
  if (position !== null) {
    while (shownCount > 0 && rows[shownCount - 1].overall > position) shownCount -= 1;
  }
  const spans = new Map();
  rows.forEach((row, i) => {
    const shown = i < shownCount;
    if (row.element.hidden === shown) row.element.hidden = !shown;
    if (shown) spans.set(row.phase, (spans.get(row.phase) || 0) + 1);
  });
  for (const phase of phases) {
    if (!phase?.body) continue;
    const span = spans.get(phase) || 0;
    phase.body.hidden = span === 0;
    if (span && phase.header.rowSpan !== span) phase.header.rowSpan = span;
  }
  const last = shownCount > 0 ? rows[shownCount - 1].element : null;
  if (last !== current) {
    current?.removeAttribute('aria-current');
    last?.setAttribute('aria-current', 'step');
    current = last;
    if (current) keepInView(current);
  }
}

// Scrolls the table's own box, not the page, to show the row.
function keepInView(row) {
  const box = scroller.getBoundingClientRect();
  const place = row.getBoundingClientRect();
  const heading = table.tHead.getBoundingClientRect().height;
  if (place.bottom > box.bottom) scroller.scrollTop += place.bottom - box.bottom;
  else if (place.top < box.top + heading) scroller.scrollTop -= box.top + heading - place.top;
}

function flush() {
  flushRequested = false;
  if (!panel.open) return;
  writeRows();
  showRows();
}

function rowsChanged() {
  if (!panel.open || flushRequested) return;
  flushRequested = true;
  requestAnimationFrame(flush);
}

panel.addEventListener('toggle', () => {
  if (panel.open) flush();
});

// The timeline's position (null: the live end), shown at once.
function showTablePosition(shown) {
  position = shown;
  if (panel.open) flush();
}

// The coil side just drawn, at step `overall`, was answered wrongly.
export function markAnsweredWrongly(overall) {
  for (let i = rows.length - 1; i >= 0 && rows[i].overall === overall; i -= 1) {
    const row = rows[i];
    if (row.data.length !== 3) continue;
    row.wrong = true;
    if (row.element) markWrong(row);
  }
}

// One tracing step as the program drew it (program_news.js).
function addStep(step) {
  const name = phaseName(step.phase);
  const phase = phaseOf(step.phase, name);
  if (step.step === 1) addRow(phase, ['tableTerminal', { label: `${name}1` }], step.overall);
  if (step.kind === 'coilSide') {
    phase.sides += 1;
    addRow(phase, [String(phase.sides), step.slot, step.upwards ? 'tableUp' : 'tableDown'], step.overall);
  } else if (step.kind === 'bus' && phase.lastKind !== 'bus') {
    addRow(phase, ['tableBus', null], step.overall);
  }
  phase.lastKind = step.kind;
  if (step.step === step.steps) addRow(phase, ['tableTerminal', { label: `${name}2` }], step.overall);
  rowsChanged();
}

listenToRun({
  runShown() {
    clearTable();
    showTablePosition(null);
  },
  stepDrawn(state, previous, step) {
    addStep(step);
  },
  positionShown(state) {
    showTablePosition(state.timeline.shown);
  },
});
