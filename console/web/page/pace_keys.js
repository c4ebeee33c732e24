// − and + beside the pace: they type - and + for the program, as the
// on-screen keys do, for a lecturer without a keypad. They work while the
// phases are drawn and the run goes on, when the tracer reads them as its
// speed keys; at other times the program would read them otherwise (a minus
// sign in the number entry, the key that ends a pause) or, in a replay of
// the timeline, not at all, so they rest; and so they do while a practice's
// question holds the program.
import { typeForProgram } from './keys.js';
import { pauseEvents, questionEvents, runEvents } from './page_events.js';
import { replaying } from './replay.js';
import { focusScreen } from './screen.js';
import { tracingRuns } from './tracing.js';

const buttons = [document.getElementById('slower'), document.getElementById('faster')];
let pausedNow = false;
let asking = false;

function refresh() {
  const usable = tracingRuns() && !pausedNow && !replaying() && !asking;
  for (const button of buttons) {
    button.disabled = !usable;
    // A button that becomes disabled would drop the focus; the screen takes it.
    if (!usable && document.activeElement === button) focusScreen();
  }
}

for (const button of buttons) {
  button.addEventListener('pointerdown', (event) => event.preventDefault());
  button.addEventListener('click', () => {
    typeForProgram(button.dataset.key, button.dataset.code);
    focusScreen();
  });
}

pauseEvents.listen({
  pauseChanged(paused) {
    pausedNow = paused;
    refresh();
  },
});
questionEvents.listen({
  questionChanged(open) {
    asking = open;
    refresh();
  },
});
runEvents.listen({ runStarts: refresh, stepBegins: refresh, stepDrawn: refresh, runEnded: refresh });
