// Step and Step back, and the arrow keys while paused. Step back moves the
// timeline one position back. Step moves it forward through the recorded
// positions first; at the live end, while the program is paused during the
// tracing, it lets the program draw exactly one more tracing step at once
// and hold again.
import { showPause } from './controls.js';
import { inputArrived } from './keys.js';
import { pauseEvents, runEvents } from './page_events.js';
import { paused, stepOnce } from './program.js';
import { running } from './run.js';
import { focusScreen } from './screen.js';
import { reviewing, showTimelinePosition, timelinePosition, timelineUsable } from './timeline.js';

const stepButton = document.getElementById('step');
const backButton = document.getElementById('step-back');
let tracing = false;  // the first tracing step began and the last is not drawn
let singleStep = false;  // a step under way from the Step button

function programPaused() {
  return running() && paused();
}

function canStepLive() {
  return tracing && !singleStep && programPaused();
}

function canStep() {
  return reviewing() || canStepLive();
}

function canStepBack() {
  return timelineUsable() && timelinePosition() > 0;
}

export function refreshStepButtons() {
  stepButton.disabled = !canStep();
  backButton.disabled = !canStepBack();
}

function step() {
  if (reviewing()) {
    showTimelinePosition(timelinePosition() + 1);
  } else if (canStepLive() && stepOnce()) {
    singleStep = true;
    showPause();
    inputArrived();
  }
  refreshStepButtons();
}

function stepBack() {
  if (canStepBack()) showTimelinePosition(timelinePosition() - 1);
}

// A button that becomes disabled would drop the focus; the screen takes it.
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

// ← and → are Step back and Step while the program is paused, while the
// timeline is moved back, and after a run; returns whether the key was
// taken. Every other key goes to the program.
// A paused program never reads the key that ends its pause, so taking
// the arrows then takes nothing from it.
export function arrowKey(key) {
  if (key !== 'ArrowLeft' && key !== 'ArrowRight') return false;
  const held = running() ? programPaused() || singleStep || reviewing() : timelineUsable();
  if (!held) return false;
  if (key === 'ArrowLeft') stepBack();
  else step();
  return true;
}

pauseEvents.listen({ pauseChanged: refreshStepButtons });
runEvents.listen({
  runStarts() {
    tracing = false;
    singleStep = false;
    refreshStepButtons();
  },
  stepBegins(phase, stepNumber, overall) {
    if (overall === 1) tracing = true;
  },
  // The buttons follow with the timeline (its update refreshes them).
  stepDrawn(drawnStep) {
    if (drawnStep.phase === 3 && drawnStep.step === drawnStep.steps) tracing = false;
    if (singleStep) {
      // The program is paused again: the caption goes on with the step.
      singleStep = false;
      showPause(true);
      refreshStepButtons();
    }
  },
  runEnded() {
    tracing = false;
    singleStep = false;
    refreshStepButtons();
  },
});
