// Each answer of a practice as the course platform's report shows it: a
// SCORM interaction (cmi.interactions.n) in each version's data model, as
// plain [element, value] records that course.js writes and the tests hand
// to a real platform's runtime. The student's answer and the right one are
// both written "<slot> up" or "<slot> down", so that the report can set
// them side by side; in 2004 the question's words and the rule that places
// the side (answer_rules.js) come with them.
import { ruleOf, windingOf } from './answer_rules.js';
import { timespanOf } from './course_records.js';

// 2004 keeps at most 250 characters of a description.
const kDescriptionLength = 250;

// A value of the winding as a part of an identifier: the characters a
// typed number has, anything else as _, and never long.
const idPart = (value) => String(value).replace(/[^0-9A-Za-z.]/g, '_').slice(0, 24);

// The interaction's identifier: the winding (its number in a set and its
// values), the phase and the coil side, e.g. urn:schemes:w1-36-2-7-U-side3.
// 2004 asks for a URI; 1.2 for no white space and at most 255 characters:
// a URN of these characters is both.
export function interactionId(answer, values) {
  const winding = windingOf(answer, values);
  const parts = [`w${winding.number}`, winding.z, winding.p, winding.y1, answer.phase].map(idPart);
  return `urn:schemes:${parts.join('-')}-side${answer.side}`;
}

// An objective's identifier for each rule, a URN as the interaction's.
export const objectiveId = (rule) => `urn:schemes:${rule}`;

const two = (n) => String(n).padStart(2, '0');

// When the answer was given: in 1.2 the time of day (HH:MM:SS, the
// student's clock), in 2004 a timestamp in UTC to the hundredth of a
// second, as far as 2004's form goes.
function timeOf(version, date) {
  if (version === '1.2') return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
  return date.toISOString().replace(/(\.[0-9]{2})[0-9]Z$/, '$1Z');
}

// The records of interaction `index` (0 ..: the platform's count of them
// before it) for `answer` (a record of practice_score.js) of the run whose
// typed values are `values`: asked `latency` milliseconds before it was
// answered `at` (a Date); `question` the question's words and `language`
// the page's language, for 2004's description.
export function interactionRecords(version, index, { answer, values, latency, at, question, language }) {
  const name = (what) => `cmi.interactions.${index}.${what}`;
  const records = [[name('id'), interactionId(answer, values)], [name('type'), 'fill-in']];
  const rule = ruleOf(answer);
  if (version === '2004') {
    const words = [...question].slice(0, kDescriptionLength).join('');
    records.push([name('description'), `{lang=${language}}${words}`]);
    if (rule) records.push([name('objectives.0.id'), objectiveId(rule)]);
  }
  records.push(
    [name(version === '1.2' ? 'time' : 'timestamp'), timeOf(version, at)],
    [name(version === '1.2' ? 'student_response' : 'learner_response'),
     `${answer.answeredSlot} ${answer.answeredDirection}`],
    [name('correct_responses.0.pattern'), `${answer.slot} ${answer.direction}`],
    [name('result'), answer.right ? 'correct' : (version === '1.2' ? 'wrong' : 'incorrect')],
    [name('latency'), timespanOf(version, latency)],
  );
  return records;
}

// The platform's count of the interactions it holds (from an attempt
// resumed, they follow those): a whole number, else null, and then the
// page writes none, as it could not tell where they go.
export function interactionCountOf(text) {
  if (text === '') return 0;
  return /^[0-9]{1,6}$/.test(text) ? Number(text) : null;
}
