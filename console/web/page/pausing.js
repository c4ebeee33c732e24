// Pause or Resume, as the Pause button, the Pause key and Space do it. From
// an earlier position of the timeline the run goes on by replaying the
// steps recorded since (replay.js); Pause during the replay holds it there.
import { togglePause } from './program.js';
import { reviewing, running } from './run_rules.js';
import { runState } from './run_state.js';
import { startReplay, stopReplay } from './replay.js';

export function pauseOrResume() {
  const state = runState();
  if (!running(state)) return;
  if (state.replaying) stopReplay();
  else if (state.paused && reviewing(state)) startReplay();
  else togglePause();
}
