// The Help button and its dialog: what the numbers mean, how to read the
// diagram, every key and every control. Escape or Close shuts it, and the
// focus goes back where it was.
import { canvas } from './screen.js';

const dialog = document.getElementById('help-dialog');
const button = document.getElementById('help');
let returnFocusTo = null;

function show() {
  if (dialog.open) return;
  returnFocusTo = document.activeElement;
  dialog.showModal();
  document.getElementById('help-close').focus();
}

button.addEventListener('click', show);
document.getElementById('help-close').addEventListener('click', () => dialog.close());
// Escape closes a modal dialog by itself; either way the focus goes back.
dialog.addEventListener('close', () => {
  const target = returnFocusTo && returnFocusTo.isConnected ? returnFocusTo : canvas;
  returnFocusTo = null;
  target.focus();
});

export const helpOpen = () => dialog.open;
