// Copy link: the link of the current run, which types its values as typed
// so far (the page's link's values that are still to be typed after them),
// with the speed of its tracing (the page's link's before it begins), the
// palette shown, how the run joins its coil groups (before the first run,
// as it will) and the practice it asks, if any; a set's instead of the
// values.
import { nextGroups } from './group_choice.js';
import { kValueNames, linkSpeed, linkValues } from './link.js';
import { tell } from './notice.js';
import { speedOfDelay } from './pace.js';
import { paletteName } from './palette.js';
import { practiceOfRun } from './practice_choice.js';
import { setOfRun } from './practice_set.js';
import { runState } from './run_state.js';
import { focusScreen } from './screen.js';

export function currentLink() {
  const { values: typed, delay, groups } = runState();
  const ahead = linkValues();
  const params = new URLSearchParams();
  kValueNames.forEach((name, i) => {
    const value = i < typed.length ? typed[i] : ahead[i];
    if (value !== undefined) params.set(name, value);
  });
  params.set('speed', String(delay === null ? linkSpeed() : speedOfDelay(delay)));
  params.set('palette', paletteName());
  params.set('groups', groups ?? nextGroups());
  if (practiceOfRun()) params.set('practice', practiceOfRun());
  // A set's link runs the whole set again, from its first winding.
  const set = setOfRun();
  if (set) {
    for (const name of kValueNames) params.delete(name);
    params.set('set', set.map((values) => values.join('/')).join(','));
  }
  const url = new URL(location.href);
  url.hash = '';
  url.search = params.toString();
  return url.href;
}

document.getElementById('copy-link').addEventListener('click', () => {
  const address = currentLink();
  const copied = () => tell('link', [['linkCopied', { link: address }]]);
  const notCopied = () => tell('link', [['linkNotCopied', { link: address }]]);
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(address).then(copied, notCopied);
  } else {
    notCopied();
  }
  focusScreen();
});
