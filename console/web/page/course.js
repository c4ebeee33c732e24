// The course platform. Where a learning management system (Moodle, ILIAS,
// Canvas, ...) launched this page from one of its SCORM packages
// (scripts/build-course.sh), the page opens a session with the platform's
// runtime, found as SCORM says (API for 1.2, API_1484_11 for 2004, in the
// parent frames and then in the opener's, by the wrapper that content
// authors use): it marks a new attempt incomplete, takes the exercise from
// the platform's launch data (a query of the link's form, checked as a link
// is), reports the score and the result of each practice (a set's, once
// at its end) against the
// platform's mastery score, or a whole winding drawn as completed, with the
// time spent, and ends the session when the page is left. Each answer of a
// practice is written as an interaction as it is given, with its rule
// (course_interactions.js), for the platform's report. What the platform
// says is never trusted; a call it refuses is named in the notice and never
// stops the program. Opened anywhere else, this module does nothing.
import { scorm } from '@gamestdio/scorm';
import { interactionCountOf, interactionRecords } from './course_interactions.js';
import {
  callName, completedRecords, completionElement, element, exitRecord, incompleteRecord, isNewAttempt,
  kDefaultPassing, launchQueryOf, passingOf, practiceRecords, progressRecords, sessionTimeRecord,
} from './course_records.js';
import { decodeProgress, encodeProgress } from './course_progress.js';
import { linkPractice, useLinkQuery } from './link.js';
import { tell } from './notice.js';
import { practiceOfRun } from './practice_choice.js';
import { givenAnswers, listenToScore } from './practice_score.js';
import { linkWindings, redrawsAnswers, resumeAttempt, windingOfRun } from './practice_set.js';
import { listenToRun, runState } from './run_state.js';
import { language, say } from './words.js';

// The wrapper would report to the console and set the exit and the status
// itself; the page does both where it can tell the platform's errors.
scorm.isDebugActive = false;
scorm.handleExitMode = false;
scorm.handleCompletionStatus = false;

let version = null;  // '1.2' or '2004' while a session is open
let startedAt = 0;
let status = '';  // the attempt's completion (1.2: the lesson status)
let passing = kDefaultPassing;
let practising = false;  // a practice began in this run
let interactions = null;  // the platform's count of interactions, null: none written
let askedAt = 0;  // when the question open was asked
const refusals = [];  // what the platform gave that the page does not use
let failure = null;  // the first call the platform refused in the last report

function showProblems() {
  tell('course', failure ? [...refusals, failure] : refusals);
}

// Performs one call of the runtime; a call that throws or returns false is
// the platform's error. Returns the call's result, or null after an error.
function perform(call, elementName, act) {
  let result;
  try {
    result = act();
  } catch {
    result = false;
  }
  if (result !== false && result !== null) return result;
  let code = NaN;
  try {
    code = scorm.getLastError();
  } catch {
    // A runtime that throws here has said all it will.
  }
  if (call === 'get' && code === 0) return '';  // an empty value, no error
  // An element the platform left empty: 403 in 2004, not an error.
  if (call === 'get' && version === '2004' && code === 403) return '';
  const name = `${callName(version, call)}(${elementName})`;
  failure ??= Number.isInteger(code) && code > 0 ? ['courseCallFailed', { call: name, code }]
    : ['courseCallUnanswered', { call: name }];
  return null;
}

function read(elementName) {
  const value = perform('get', elementName, () => {
    const text = scorm.get(elementName);
    // The wrapper gives '' both for an empty value and for an error.
    return text === '' && scorm.getLastError() !== 0 ? false : text;
  });
  return typeof value === 'string' ? value : '';
}

function write([elementName, value]) {
  return perform('set', elementName, () => scorm.set(elementName, value)) !== null;
}

function commit() {
  perform('commit', '', () => scorm.commit());
}

// Writes the records that `recordsOf(version)` gives, with the time spent so
// far, and commits them; the notice names the first call refused, or is
// cleared of an earlier one.
function report(recordsOf) {
  if (!version) return;
  failure = null;
  for (const record of [...recordsOf(version), sessionTimeRecord(version, Date.now() - startedAt)]) {
    if (write(record) && record[0] === completionElement(version)) status = record[1];
  }
  commit();
  showProblems();
}

// Opens the session where a platform launched the page, before the page
// starts, so that its launch data is the exercise of the first run.
export function startCourse() {
  let opened = false;
  try {
    opened = scorm.initialize();
  } catch {
    // Thrown by a frame of another site around the page (out of reach, so
    // no platform of the page's), or by the platform's Initialize.
  }
  if (!scorm.version) return;
  version = scorm.version;
  if (!opened) {
    perform('initialize', '', () => false);
    version = null;
    showProblems();
    return;
  }
  startedAt = Date.now();
  status = read(completionElement(version));
  if (isNewAttempt(status) && write(incompleteRecord(version))) status = 'incomplete';
  const mastery = passingOf(version, read(element(version, 'passing')));
  passing = mastery.passing;
  if (mastery.refused) {
    refusals.push(['courseMasteryRefused', { name: element(version, 'passing'), score: kDefaultPassing * 100 }]);
  }
  // A platform that keeps no interactions (they are optional in 1.2) gets
  // none, without a notice: the score reaches it all the same.
  const before = failure;
  interactions = interactionCountOf(read(element(version, 'interactionCount')));
  if (failure !== before) {
    failure = before;
    interactions = null;
  }
  const launchData = read(element(version, 'launchData'));
  if (launchData !== '') useLinkQuery(launchQueryOf(launchData));
  if (read(element(version, 'entry')) === 'resume') resumeFrom(read(element(version, 'suspendData')));
  commit();
  showProblems();
  window.addEventListener('pagehide', finishCourse);
}

// An attempt launched again goes on from the progress the platform kept,
// for the launch's own exercise; any other is named, and the attempt starts
// afresh.
function resumeFrom(text) {
  if (text === '' || !linkPractice()) return;
  const { progress } = decodeProgress(text, linkWindings(), linkPractice());
  if (progress) resumeAttempt(progress);
  else refusals.push(['courseProgressRefused', {}]);
}

// Each answer is in the platform's report as soon as it is given; one drawn
// again when an attempt resumes is there already.
function writeInteraction({ answer }) {
  if (!answer || interactions === null || redrawsAnswers()) return;
  const index = interactions;
  interactions += 1;
  const question = say('practiceQuestion', { phase: answer.phase, side: answer.side, sides: answer.sides });
  const at = new Date();
  report((v) => interactionRecords(v, index, {
    answer, values: runState().values, latency: at.getTime() - askedAt, at, question, language: language(),
  }));
}

// After every answer: the practice's progress, committed, so that an
// attempt left half-way can go on.
function keepProgress(score) {
  const windings = linkWindings();
  const practice = practiceOfRun();
  // What is drawn again is kept already.
  if (!version || windings.length === 0 || !practice || redrawsAnswers()) return;
  const answers = windings.map(() => []);
  for (const given of givenAnswers()) {
    answers[given.winding - 1]?.push({
      right: given.right, slot: given.answeredSlot, direction: given.answeredDirection,
    });
  }
  while (answers.length && answers.at(-1).length === 0) answers.pop();
  const text = encodeProgress({ windings, practice, answers });
  progressRecords(version, text, { winding: windingOfRun().number, asked: score.asked }).forEach(write);
  commit();
}

// Once, when the page is left: the time spent, how the session is left,
// and the end of the session.
function finishCourse() {
  if (!version) return;
  failure = null;
  write(sessionTimeRecord(version, Date.now() - startedAt));
  write(exitRecord(version, status));
  perform('finish', '', () => scorm.terminate());
  version = null;
}

listenToRun({
  runShown() {
    practising = false;
  },
  questionAsked() {
    askedAt = Date.now();
  },
  // The whole winding stands.
  windingDrawn() {
    if (!practising) report((v) => completedRecords(v, status));
  },
});

listenToScore({
  practiceStarts() {
    practising = true;
  },
  practiceAnswered(score) {
    writeInteraction(score);
    keepProgress(score);
  },
  // A set of windings is one attempt with one score, reported once.
  attemptEnds(result) {
    report((v) => practiceRecords(v, result, passing));
  },
});
