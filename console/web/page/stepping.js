// Step and Step back, and a lecture's keys while paused. Step back moves the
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
import {
  reviewing, showTimelinePosition, timelineEnd, timelinePosition, timelineUsable,
} from './timeline.js';
import { tracingRuns } from './tracing.js';

const stepButton = document.getElementById('step');
const backButton = document.getElementById('step-back');
let singleStep = false;  // a step under way from the Step button

function programPaused() {
  return running() && paused();
}

function canStepLive() {
  return tracingRuns() && !singleStep && programPaused();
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
    // The caption goes on with the step it draws.
    showPause(true);
    inputArrived();
  }
  refreshStepButtons();
}

function stepBack() {
  if (canStepBack()) showTimelinePosition(timelinePosition() - 1);
}

// A single step is under way: its caption is shown as soon as it is drawn.
export const singleStepping = () => singleStep;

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

// ← and → are Step back and Step, and so are Page Up and Page Down, as a
// presenter's clicker sends them; Home and End move to the timeline's ends.
const kLectureKeys = {
  ArrowLeft: stepBack,
  PageUp: stepBack,
  ArrowRight: step,
  PageDown: step,
  Home: () => { if (timelineUsable()) showTimelinePosition(0); },
  End: () => { if (timelineUsable()) showTimelinePosition(timelineEnd()); },
};

// A lecture's keys are the page's while the program is paused, while the
// timeline is moved back, and after a run; returns whether the key was
// taken. Every other key goes to the program. A paused program never reads
// the key that ends its pause, so taking these keys then takes nothing
// from it.
export function lectureKey(key) {
  const action = kLectureKeys[key];
  if (!action) return false;
  const held = running() ? programPaused() || singleStep || reviewing() : timelineUsable();
  if (!held) return false;
  action();
  return true;
}

pauseEvents.listen({ pauseChanged: refreshStepButtons });
runEvents.listen({
  runStarts() {
    singleStep = false;
    refreshStepButtons();
  },
  // The buttons follow with the timeline (its update refreshes them).
  stepDrawn() {
    if (singleStep) {
      // The program is paused again: the caption goes on with the step.
      singleStep = false;
      showPause(true);
      refreshStepButtons();
    }
  },
  runEnded() {
    singleStep = false;
    refreshStepButtons();
  },
});
