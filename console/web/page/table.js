// The winding table: for each phase, its coil sides in tracing order with
// slot and direction, from terminal to terminal, with the buses between the
// pole pairs' coil groups. It grows as the program draws. Rows are written
// into the page only while the table is open (at most once a frame), so
// that a fast run spends no time on a table nobody looks at.
import { put } from './words.js';

const panel = document.getElementById('table-panel');
const table = document.getElementById('winding-table');
let phases = [];  // by phase number: { name, rows, sides, lastKind, body, header, shown }
let flushRequested = false;

export function clearTable() {
  for (const body of table.querySelectorAll('tbody')) body.remove();
  phases = [];
}

// A row is [message, params] spanning the three columns after the
// phase's, or [side, slot, direction message].
function phaseOf(phase, name) {
  if (!phases[phase]) {
    phases[phase] = { name, rows: [['tableTerminal', { label: `${name}1` }]], sides: 0, lastKind: null,
                      body: null, header: null, shown: 0 };
  }
  return phases[phase];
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

// Writes the rows not yet in the page; the phase's heading spans them all.
function flush() {
  flushRequested = false;
  for (const phase of phases) {
    if (!phase || phase.shown === phase.rows.length) continue;
    if (!phase.body) {
      phase.body = document.createElement('tbody');
      phase.header = document.createElement('th');
      phase.header.scope = 'rowgroup';
      phase.header.textContent = phase.name;
      table.appendChild(phase.body);
    }
    const rows = document.createDocumentFragment();
    for (const data of phase.rows.slice(phase.shown)) rows.appendChild(rowElement(data));
    if (phase.shown === 0) rows.firstChild.insertBefore(phase.header, rows.firstChild.firstChild);
    phase.body.appendChild(rows);
    phase.shown = phase.rows.length;
    phase.header.rowSpan = phase.shown;
  }
}

function rowsChanged() {
  if (!panel.open || flushRequested) return;
  flushRequested = true;
  requestAnimationFrame(flush);
}

panel.addEventListener('toggle', () => {
  if (panel.open) flush();
});

// One tracing step as the program drew it (see tracing.js).
export function tableStepDrawn(step, name) {
  const phase = phaseOf(step.phase, name);
  if (step.kind === 'coilSide') {
    phase.sides += 1;
    phase.rows.push([String(phase.sides), step.slot, step.upwards ? 'tableUp' : 'tableDown']);
  } else if (step.kind === 'bus' && phase.lastKind !== 'bus') {
    phase.rows.push(['tableBus', null]);
  }
  phase.lastKind = step.kind;
  if (step.step === step.steps) phase.rows.push(['tableTerminal', { label: `${name}2` }]);
  rowsChanged();
}

