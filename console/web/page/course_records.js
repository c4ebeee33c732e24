// What the page reads from a course platform and writes to it, in the data
// model of each SCORM version ('1.2' or '2004'): plain values, no calls,
// so that the tests can hand them to a real platform's runtime. course.js
// makes the calls.
import { pointsOf } from './practice_score.js';

// A result of this share of the points or more passes where the platform
// gives no mastery score of its own (the packages ask for the same).
export const kDefaultPassing = 0.8;

const kElements = {
  '1.2': {
    launchData: 'cmi.launch_data',
    passing: 'cmi.student_data.mastery_score',
    status: 'cmi.core.lesson_status',
    raw: 'cmi.core.score.raw',
    min: 'cmi.core.score.min',
    max: 'cmi.core.score.max',
    sessionTime: 'cmi.core.session_time',
    exit: 'cmi.core.exit',
    entry: 'cmi.core.entry',
    suspendData: 'cmi.suspend_data',
    location: 'cmi.core.lesson_location',
    interactionCount: 'cmi.interactions._count',
  },
  '2004': {
    launchData: 'cmi.launch_data',
    passing: 'cmi.scaled_passing_score',
    completion: 'cmi.completion_status',
    success: 'cmi.success_status',
    raw: 'cmi.score.raw',
    min: 'cmi.score.min',
    max: 'cmi.score.max',
    scaled: 'cmi.score.scaled',
    sessionTime: 'cmi.session_time',
    exit: 'cmi.exit',
    entry: 'cmi.entry',
    suspendData: 'cmi.suspend_data',
    location: 'cmi.location',
    interactionCount: 'cmi.interactions._count',
  },
};

// The data model element that holds `what` in this version.
export const element = (version, what) => kElements[version][what];

// The runtime's name of each call, as the notice names it.
const kCalls = {
  '1.2': { initialize: 'LMSInitialize', get: 'LMSGetValue', set: 'LMSSetValue', commit: 'LMSCommit',
           finish: 'LMSFinish' },
  '2004': { initialize: 'Initialize', get: 'GetValue', set: 'SetValue', commit: 'Commit',
            finish: 'Terminate' },
};
export const callName = (version, call) => kCalls[version][call];

// The element that tells whether the attempt is completed: the lesson
// status in 1.2, which also holds passed and failed.
export const completionElement = (version) =>
  (version === '1.2' ? kElements['1.2'].status : kElements['2004'].completion);

// An attempt the platform has never seen (not attempted in 1.2, unknown in
// 2004; an empty value from a platform that says nothing) is marked
// incomplete when the page starts.
export const isNewAttempt = (status) => ['not attempted', 'unknown', ''].includes(status);
export const incompleteRecord = (version) => [completionElement(version), 'incomplete'];

// The share of the points needed to pass, from the platform's text for it
// (in 1.2 a mastery score from 0 to 100, in 2004 a scaled passing score from
// -1 to 1): { passing, refused }. Empty text: the platform gives none, and
// the default holds; anything else that is not such a number is refused.
export function passingOf(version, text) {
  if (text === '') return { passing: kDefaultPassing, refused: false };
  const number = /^-?[0-9]{1,3}(\.[0-9]{1,7})?$/.test(text) ? Number(text) : NaN;
  const passing = version === '1.2' ? number / 100 : number;
  const lowest = version === '1.2' ? 0 : -1;
  if (!(passing >= lowest && passing <= 1)) return { passing: kDefaultPassing, refused: true };
  return { passing, refused: false };
}

// The platform's launch data as a query of the link's form: a leading "?"
// is allowed, as it is copied from a link.
export const launchQueryOf = (text) => text.replace(/^\?/, '');

// The records [element, value] of a practice's end: the score from 0 to
// 100 (the share of the questions answered right at the first try) and
// whether it passes `passing`; the attempt is then completed.
export function practiceRecords(version, result, passing) {
  const raw = pointsOf(result);
  const passed = raw / 100 >= passing;
  const at = (what) => element(version, what);
  const score = [[at('raw'), String(raw)], [at('min'), '0'], [at('max'), '100']];
  if (version === '1.2') return [...score, [at('status'), passed ? 'passed' : 'failed']];
  return [...score, [at('scaled'), String(raw / 100)], [at('success'), passed ? 'passed' : 'failed'],
          [at('completion'), 'completed']];
}

// The records of a practice's progress, after every answer: `progress` as
// course_progress.js writes it, and where the practice stands (the
// winding's number and the questions of the attempt answered, e.g. 2:7).
export const progressRecords = (version, progress, { winding, asked }) => [
  [element(version, 'suspendData'), progress], [element(version, 'location'), `${winding}:${asked}`],
];

// The records of a run that drew the whole winding without a practice: the
// attempt is completed. In 1.2 a result already passed or failed stays, as
// the lesson status holds it too.
export function completedRecords(version, status) {
  if (version === '1.2' && ['passed', 'failed', 'completed'].includes(status)) return [];
  return [[completionElement(version), 'completed']];
}

// A span of time in each version's form: in 1.2 as HHHH:MM:SS.SS, in 2004
// as an ISO 8601 duration (PT1H2M3.45S); to the hundredth of a second.
export function timespanOf(version, milliseconds) {
  const hundredths = Math.max(0, Math.round(milliseconds / 10));
  const hours = Math.min(9999, Math.floor(hundredths / 360000));
  const minutes = Math.floor(hundredths / 6000) % 60;
  const seconds = ((hundredths % 6000) / 100).toFixed(2);
  if (version === '1.2') {
    const two = (n) => String(n).padStart(2, '0');
    return `${String(hours).padStart(4, '0')}:${two(minutes)}:${seconds.padStart(5, '0')}`;
  }
  return `PT${hours}H${minutes}M${seconds}S`;
}

// The record of the time spent since the session began.
export const sessionTimeRecord = (version, milliseconds) =>
  [element(version, 'sessionTime'), timespanOf(version, milliseconds)];

// The record of how the session is left: suspended while the attempt is not
// completed (the platform keeps it open for the next launch), else the
// normal exit.
export function exitRecord(version, status) {
  const done = ['completed', 'passed', 'failed'].includes(status);
  if (done) return [element(version, 'exit'), version === '1.2' ? '' : 'normal'];
  return [element(version, 'exit'), 'suspend'];
}
