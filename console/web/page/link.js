// What the page's address asks for: ?z=24&p=2&y1=5 types the three values
// into the number entry key by key, as a user types them, each followed by
// Enter (in order, up to the first that is missing or refused); speed=N
// (-6 to 6) then types N times + (or -N times -) for the tracer to read as
// it reads a user's keys; palette=light shows the light palette; practice=1
// asks the student for each coil side of the three phases, practice=U for
// phase U's alone (practice_choice.js); groups=aiding joins each phase's
// coil groups so that their EMFs add, groups=alternate as the program's own
// drawing does (group_choice.js). The program takes the keys as it
// takes a user's (link_keys.h), so the entry refuses what it refuses. A
// value that is not printable ASCII or longer than 16 characters is not
// typed; the notice names the parameter. Those limits are
// the program's (console/typed_keys.h), which the build writes into the
// module imported here, as are the names groups= may give
// (winding/group_connection.h). set=Z/p'/y1,Z/p'/y1,... names 2 to 10
// windings, each checked as z, p and y1 are, for a practice to run one
// after another (practice_set.js); the set's first winding is typed as z,
// p and y1 would be, in their place. Every run of the page, Run again too, types the
// link's values. ?timeline=off runs without recording the timeline, for
// the page's measurement only.
import { kGroupConnections } from 'schemes-generated/group_connections.js';
import { kFastestTypedSpeed, kLongestTypedValue } from 'schemes-generated/typed_keys.js';
import { checkSet, kMostWindings } from './course_settings.js';
import { tell } from './notice.js';

// The query's names of the three values, in the order they are typed.
export const kValueNames = ['z', 'p', 'y1'];

function typable(value) {
  return value.length <= kLongestTypedValue && /^[\x20-\x7e]*$/.test(value);
}

// What a link's query asks for: the values to type, in order, the speed,
// the palette (or null), the practice ('1', 'U' or null), the coil groups'
// connection (or null), the language (or null), the set (each winding's
// values as written, or null), and the refusals for the notice ([message,
// parameters]).
function readLink(query) {
  const link = {
    values: [], speed: 0, palette: null, practice: null, groups: null, language: query.get('lang'), set: null,
    refusals: [],
  };
  for (const name of kValueNames) {
    const value = query.get(name);
    if (value !== null && !typable(value)) {
      link.refusals.push(['linkValueRefused', { name, longest: kLongestTypedValue }]);
    }
    if (link.values.length === kValueNames.indexOf(name) && value !== null && typable(value)) {
      link.values.push(value);
    }
  }
  const speedText = query.get('speed');
  if (speedText !== null) {
    if (/^[+-]?[0-9]{1,2}$/.test(speedText) && Math.abs(Number(speedText)) <= kFastestTypedSpeed) {
      link.speed = Number(speedText);
    } else {
      link.refusals.push(['linkSpeedRefused', {}]);
    }
  }
  const paletteText = query.get('palette');
  if (paletteText === 'light' || paletteText === 'standard') link.palette = paletteText;
  else if (paletteText !== null) link.refusals.push(['linkPaletteRefused', {}]);
  const practiceText = query.get('practice');
  if (practiceText === '1' || practiceText === 'U') link.practice = practiceText;
  else if (practiceText !== null) link.refusals.push(['linkPracticeRefused', {}]);
  const groupsText = query.get('groups');
  if (kGroupConnections.includes(groupsText)) link.groups = groupsText;
  else if (groupsText !== null) link.refusals.push(['linkGroupsRefused', {}]);
  const setText = query.get('set');
  if (setText !== null) {
    const set = checkSet(setText, kLongestTypedValue);
    if (set.problems.length === 0 && set.windings.length >= 2) {
      link.set = set.windings;
      link.values = set.windings[0].slice();
    } else {
      link.refusals.push(['linkSetRefused', { most: kMostWindings, longest: kLongestTypedValue }]);
    }
  }
  return link;
}

let link = readLink(new URLSearchParams(location.search));

// Takes the exercise from another query of the same form as the page's
// own (a course platform's launch data) instead of the page's address,
// before the page starts. Checked as a link is.
export function useLinkQuery(text) {
  link = readLink(new URLSearchParams(text));
}

// The set the link names: each winding's [z, p, y1] as written; null for
// none.
export const linkSet = () => link.set?.map((values) => values.slice()) ?? null;
// The next runs type the values of the set's winding at `index` (0 for
// its first).
export function useSetWinding(index) {
  link.values = link.set[index].slice();
}

// The values the link types, in order, and the speed it asks for.
export const linkValues = () => link.values.slice();
export const linkSpeed = () => link.speed;
// The page is in place: the notice names the parameters refused.
export const startLinks = () => tell('link', link.refusals);
// Typed from the start of every run: each value and Enter.
export const linkValueKeys = () => link.values.map((value) => `${value}\r`).join('');
// Typed when the tracing begins.
export const linkSpeedKeys = () => (link.speed < 0 ? '-' : '+').repeat(Math.abs(link.speed));
// The palette the link asks for, or null.
export const linkPalette = () => link.palette;
// The practice the link asks for: '1' (all phases), 'U' (phase U) or null.
export const linkPractice = () => link.practice;
// How the link joins the coil groups: a name of kGroupConnections, or null.
export const linkGroups = () => link.groups;
// The language the link asks for, as written (words.js checks it), or null.
export const linkLanguage = () => link.language;

const recording = new URLSearchParams(location.search).get('timeline') !== 'off';
// Whether the runs record their screens for the timeline.
export const timelineRecording = () => recording;
