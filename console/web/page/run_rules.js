// The rules the page follows, each answered here once, from the run's state
// (run_state.js) alone: whether a run goes on, whose a key is, whether the
// lecture's keys and the speed keys act, whether Step and Step back can,
// and whether a step completes the winding. Pure functions: the tests read
// them as tables.
import { kPhaseNames } from './phases.js';

// From the moment a run is shown until it has ended.
export const running = (state) => state.stage !== 'loading' && state.stage !== 'ended';
// A run is about to start whose program reads no key yet: the page's
// first (while the page loads, and until its program starts), or the one a
// restart asked for while the last one ends. The keys typed meanwhile are
// kept for it.
export const keysKept = (state) =>
  state.stage === 'loading' || state.stage === 'starting' || state.restartAsked;
// From the first tracing step until the last is drawn, paused or not.
export const tracing = (state) => state.stage === 'tracing';
// Paused, as the page shows it: a replay of the timeline counts as going
// on, though the program stays paused until its end.
export const pausedAsShown = (state) => state.paused && !state.replaying;
// An earlier position of the timeline is shown.
export const reviewing = (state) => state.timeline.shown !== null;
// The position shown, the end when the live screen is.
export const timelinePosition = (state) => state.timeline.shown ?? state.timeline.end;

// After a wrong answer, the student goes on to the side's drawing only
// once what was told has stood long enough to be read: a second Enter
// typed by habit, or a double tap, must not skip it unseen.
export const mayGoOn = (state) => state.question === 'readable';

// Whether the step drawn is the winding's last: the last step of the last
// phase.
export const windingComplete = (step) => step.phase === kPhaseNames.length && step.step === step.steps;

// ← and →, Page Up and Page Down (a presenter's clicker), Home and End.
const kLectureKeys = ['ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home', 'End'];
export const isLectureKey = (key) => kLectureKeys.includes(key);

// A lecture's keys move through the steps while the program is paused,
// draws a single step or shows an earlier position, and after a run that
// recorded its steps. A paused program never reads the key that ends its
// pause, so taking these keys then takes nothing from it.
export function lectureKeysAct(state) {
  if (!running(state)) return state.timeline.recorded;
  return state.paused || state.stepping || reviewing(state);
}

// − and + are the tracer's speed keys while the phases are drawn and the
// run goes on; at other times the program would read them otherwise (a
// minus sign in the number entry, the key that ends a pause), or, in a
// replay or during a practice question, not at all.
export const speedKeysAct = (state) =>
  tracing(state) && !pausedAsShown(state) && !state.replaying && state.question === null;

// Step draws one more tracing step at once while the program is paused in
// the tracing, one at a time; from an earlier position it moves forward.
export const canStepLive = (state) =>
  running(state) && tracing(state) && state.paused && !state.stepping;
export const canStep = (state) => reviewing(state) || canStepLive(state);
export const canStepBack = (state) => state.timeline.recorded && timelinePosition(state) > 0;

// Whose a key press is: 'browser' (its shortcuts, Tab, and any key when no
// run goes on or comes), 'kept' (for the run about to start), 'page' (the
// Pause key, Space while the phases are drawn, a lecture's keys while they
// act), 'question' (a practice question is open), 'replay' (with an
// earlier position shown and the program paused, the key that would end
// its pause lets the run go on by replaying the steps recorded since; during
// the replay a key ends nothing more), or 'program'. `shortcut`: Ctrl, Alt
// or the Meta key is held (AltGr still types).
export function keyOwner(state, key, shortcut = false) {
  const lecture = isLectureKey(key) && lectureKeysAct(state);
  if (!running(state) && !keysKept(state)) return lecture ? 'page' : 'browser';
  // Tab moves between the page's controls, so that the screen is no trap
  // for the keyboard. The program loses nothing by it: a number refuses a
  // Tab, and where any key will do, any other key does.
  if (shortcut || key === 'Tab') return 'browser';
  // The Pause key has nothing to hold before the run starts.
  if (keysKept(state)) return key === 'Pause' ? 'browser' : 'kept';
  // Laptops have no Pause key: Space stands for it while the program
  // reads no key but + and -.
  if (key === 'Pause' || (key === ' ' && tracing(state))) return 'page';
  if (lecture) return 'page';
  if (state.question !== null) return 'question';
  if (state.replaying || (reviewing(state) && state.paused)) return 'replay';
  return 'program';
}
