// How the next run joins each phase's coil groups: the Coil groups
// control's choice, which the page's link (?groups=aiding) or a course
// platform's launch data sets as the page starts. A choice takes effect
// with the next run (Restart, Run again), so that a drawing under way keeps
// the connection it began with; the run's state holds the one of the run
// shown (run_state.js). While the two differ, the notice says when the
// choice takes effect, as nothing on the screen changes with it.
import { kGroupConnections } from 'schemes-generated/group_connections.js';
import { linkGroups } from './link.js';
import { tell } from './notice.js';
import { listenToRun, runState } from './run_state.js';

const select = document.getElementById('groups');

// A name of kGroupConnections, as the program takes it.
export const nextGroups = () => select.value;

function tellWhen() {
  const shown = runState().groups;
  tell('groups', shown !== null && shown !== select.value ? [['groupsNextRun', {}]] : []);
}

select.addEventListener('change', tellWhen);
listenToRun({ runShown: tellWhen });

// The page is in place: the link's connection, or the program's default
// (the first).
export function startGroups() {
  select.value = linkGroups() || kGroupConnections[0];
}
