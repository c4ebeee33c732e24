// What the program tells the page about its run (page_tracing.cpp,
// web_host.cpp), each a transition of the run's state: the numbers as they
// are typed, each tracing step as it begins and once it is drawn, and the
// end prompt.
import { timelineRecording } from './link.js';
import { readPause, timelineSize } from './program.js';
import { windingComplete } from './run_rules.js';
import {
  endPromptShown as promptShown, numberEntered as entered, runState, singleStepEnded, stepBegan,
  stepDrawn as drawn, windingDrawn,
} from './run_state.js';

// A number entry ended with Enter; `text` is the entry as typed (an empty
// entry gives 0).
export function numberEntered(text) {
  entered(text === '' ? '0' : text);
}

export function stepBegins(phase, step, overall, delaySeconds) {
  stepBegan({ phase, step, overall }, delaySeconds, timelineRecording());
}

// step: { phase, step, steps, overall, kind, upwards, slot, from, to,
// labels }, slots as the program writes numbers. The timeline's end is the
// positions recorded but the grid's (every step drawn, where none are). A
// step of the Step button is drawn with the program held again.
export function stepDrawn(step) {
  drawn(step, timelineRecording() ? timelineSize() - 1 : step.overall);
  if (runState().stepping) {
    readPause();
    singleStepEnded();
  }
  if (windingComplete(step)) windingDrawn();
}

// The end prompt is on the screen.
export const endPromptShown = () => promptShown();
