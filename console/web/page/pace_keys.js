// − and + beside the pace: they type - and + for the program, as the
// on-screen keys do, for a lecturer without a keypad. They work while
// run_rules.js's speedKeysAct says the tracer reads them as its speed
// keys, and rest at other times.
import { typeForProgram } from './keys.js';
import { speedKeysAct } from './run_rules.js';
import { listenToRun } from './run_state.js';
import { focusScreen } from './screen.js';

const buttons = [document.getElementById('slower'), document.getElementById('faster')];

for (const button of buttons) {
  button.addEventListener('pointerdown', (event) => event.preventDefault());
  button.addEventListener('click', () => {
    typeForProgram(button.dataset.key, button.dataset.code);
    focusScreen();
  });
}

let usable = false;
listenToRun({
  changed(state) {
    if (speedKeysAct(state) === usable) return;
    usable = !usable;
    for (const button of buttons) {
      button.disabled = !usable;
      // A button that becomes disabled would drop the focus; the screen takes it.
      if (!usable && document.activeElement === button) focusScreen();
    }
  },
});
