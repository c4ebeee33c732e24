// The run-time error dialog: the program's own words, answered Yes or No.
import { focusScreen } from './screen.js';

const dialog = document.getElementById('error-dialog');
let dialogAnswer = null;  // resolves the open dialog

// The caption and text come worded by the program's error report.
export function askToContinue(caption, text) {
  document.getElementById('error-title').textContent = caption;
  document.getElementById('error-text').textContent = text;
  return new Promise((resolve) => {
    dialogAnswer = resolve;
    dialog.showModal();
    document.getElementById('error-yes').focus();
  });
}

function answerDialog(yes) {
  if (!dialogAnswer) return;
  const resolve = dialogAnswer;
  dialogAnswer = null;
  dialog.close();
  focusScreen();
  resolve(yes ? 1 : 0);
}

document.getElementById('error-yes').addEventListener('click', () => answerDialog(true));
document.getElementById('error-no').addEventListener('click', () => answerDialog(false));
dialog.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') {
    event.preventDefault();
    answerDialog(true);
  }
});
// Escape closes a modal dialog: that is No.
dialog.addEventListener('cancel', (event) => {
  event.preventDefault();
  answerDialog(false);
});

export const errorDialogOpen = () => dialog.open;
