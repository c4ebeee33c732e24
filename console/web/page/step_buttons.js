// The Step and Step back buttons (stepping.js), usable when run_rules.js
// says they can act. A button that becomes disabled would drop the focus;
// the screen takes it.
import { canStep, canStepBack } from './run_rules.js';
import { listenToRun } from './run_state.js';
import { focusScreen } from './screen.js';
import { step, stepBack } from './stepping.js';

const stepButton = document.getElementById('step');
const backButton = document.getElementById('step-back');

function keepFocus(button) {
  if (button.disabled && document.activeElement === button) focusScreen();
}
stepButton.addEventListener('click', () => {
  step();
  keepFocus(stepButton);
});
backButton.addEventListener('click', () => {
  stepBack();
  keepFocus(backButton);
});

listenToRun({
  changed(state) {
    const stepDisabled = !canStep(state);
    const backDisabled = !canStepBack(state);
    if (stepButton.disabled !== stepDisabled) stepButton.disabled = stepDisabled;
    if (backButton.disabled !== backDisabled) backButton.disabled = backDisabled;
  },
});
