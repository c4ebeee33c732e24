// The palette control: the program's own colours, or the light palette made
// for a white page (projectors, print), switched at any time, from the
// start with ?palette=light. The program converts what is shown, the
// timeline's screens too, so Save picture saves what is shown.
import { linkPalette } from './link.js';
import { useLightPalette } from './program.js';
import { listenToRun } from './run_state.js';
import { screenChanged } from './screen.js';

const select = document.getElementById('palette');
let loaded = false;  // the program is there to convert the screen

function apply() {
  document.body.dataset.palette = select.value;
  if (!loaded) return;
  useLightPalette(select.value === 'light');
  screenChanged();
}
select.addEventListener('change', apply);

export const paletteName = () => select.value;

// The page is in place: the link's palette, if it names one.
export function startPalette() {
  select.value = linkPalette() || 'standard';
  apply();
}

// A run is shown: the program is loaded.
listenToRun({
  runShown() {
    loaded = true;
    apply();
  },
});
