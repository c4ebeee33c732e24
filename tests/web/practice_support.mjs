// Answering the practice's questions as a student does, with the answers
// from the winding table that schemes-render writes for the same values.
import { execFileSync } from 'node:child_process';

import { renderPath, typeKeys } from './support.mjs';

// The sides in tracing order, as the program's winding table gives them:
// [{ phase, side, slot, direction ('up' or 'down') }]. The table's comment
// lines (the winding factor) and its header are left out. `options`:
// schemes-render's, such as --groups aiding.
export function answerKey(z, p, y1, ...options) {
  const csv = execFileSync(renderPath, [`--keys=${z}\\r${p}\\r${y1}\\r`, '--table', '-', ...options],
                           { encoding: 'utf8' });
  return csv.trim().split('\n').filter((line) => !line.startsWith('#')).slice(1).map((line) => {
    const [phase, side, slot, direction] = line.split(',');
    return { phase, side: Number(side), slot, direction };
  });
}

// Waits until question number `n` (1 ..) is open; its sentence stands in
// the panel.
export async function waitForQuestion(page, n) {
  await page.waitForFunction((asked) => {
    const panel = document.getElementById('practice-panel');
    return panel.dataset.state === 'asking' &&
      document.getElementById('practice-score').dataset.asked === String(asked - 1);
  }, { timeout: 30000 }, n);
}

// Answers as a student at a keyboard does: the slot's digits, ↑ or ↓ and
// Enter, either in the form (where the question puts the focus) or with
// the program's screen focused. Keys the program would read (- for a slower
// tracing and a letter) and their Backspaces are typed first: the question
// takes them all.
export async function answer(page, slot, direction, onScreen) {
  if (onScreen) await page.focus('#screen');
  await typeKeys(page, '-x\b\b');
  await typeKeys(page, slot);
  await page.keyboard.press(direction === 'up' ? 'ArrowUp' : 'ArrowDown');
  await page.keyboard.press('Enter');
}

// After a wrong answer: waits until Go on (or Enter) may draw the side,
// once what is told has stood a moment to be read.
export async function waitForGoOn(page) {
  await page.waitForFunction(() => !document.getElementById('practice-go-on').disabled, { timeout: 30000 });
}
