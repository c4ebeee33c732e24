// For a course platform…: the teacher's dialog, which makes a SCORM package
// of this page (its manifest and the page's own file in a zip) in the
// browser and saves it, for any platform that takes SCORM 1.2 or 2004. The
// teacher sets the activity's title, the exercise set (the values on the
// screen to begin with), the practice, the mastery score, the language the
// page opens in and the version; each is checked (course_settings.js) and a
// bad one named in the dialog before anything is made. The code that makes
// the zip, with its library, stands in the page compressed and runs only
// once the dialog is opened (course_package.js).
import { kLongestTypedValue } from 'schemes-generated/typed_keys.js';
import { checkCourseSettings, kDefaultTitle } from './course_settings.js';
import { embeddedText } from './embedded.js';
import { linkValues } from './link.js';
import { nextPractice } from './practice_choice.js';
import { runState } from './run_state.js';
import { canvas } from './screen.js';
import { put } from './words.js';

// The page's own script, which the page's file holds: known only while it runs.
const pageScript = document.currentScript;
const dialog = document.getElementById('course-dialog');
const field = (name) => document.getElementById(`course-${name}`);
const kFields = ['title', 'set', 'practice', 'mastery', 'lang', 'version'];
// The field each problem is about.
const kProblemFields = {
  courseTitleRefused: 'title', courseSetCount: 'set', courseSetRefused: 'set', coursePracticeRefused: 'practice',
  courseMasteryScoreRefused: 'mastery', courseLanguageRefused: 'lang', courseVersionRefused: 'version',
};
const problemList = document.getElementById('course-problems');
const made = document.getElementById('course-made');
let returnFocusTo = null;
let opened = false;  // once, the practice and title are set from the page
let setEdited = false;
let packer = null;  // the promise of course_package.js's exports

// Runs the dialog's compressed code once; it leaves its exports on window.
function loadPacker() {
  packer ??= embeddedText('course-code').then((code) => {
    const script = document.createElement('script');
    script.textContent = code;
    document.head.append(script);
    script.remove();
    return window.schemesCoursePackage;
  });
  return packer;
}

// The windings on the screen, as Z/p'/y1: the run's values once typed,
// else the link's.
function screenValues() {
  const typed = runState().values;
  const values = typed.length === 3 ? typed : linkValues();
  return values.length === 3 ? values.join('/') : '';
}

function fillLanguages() {
  const select = field('lang');
  if (select.options.length > 1) return;
  for (const option of document.getElementById('language').options) select.append(option.cloneNode(true));
}

function open() {
  if (dialog.open) return;
  returnFocusTo = document.activeElement;
  fillLanguages();
  if (!opened) {
    field('title').value = kDefaultTitle;
    field('practice').value = nextPractice() ?? '0';
    opened = true;
  }
  if (!setEdited) field('set').value = screenValues();
  dialog.showModal();
  field('title').focus();
  loadPacker().catch(() => {});
}

function showProblems(problems) {
  const bad = new Set(problems.map(([key]) => kProblemFields[key]));
  for (const name of kFields) field(name).setAttribute('aria-invalid', String(bad.has(name)));
  problemList.replaceChildren(...problems.map(([key, params]) => {
    const item = document.createElement('li');
    put(item, key, params);
    return item;
  }));
}

// Saves the zip as a file of the browser's downloads.
function save(name, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

async function download() {
  made.textContent = '';
  made.removeAttribute('data-word');
  const settings = Object.fromEntries(kFields.map((name) => [name, field(name).value]));
  const languages = [...document.getElementById('language').options].map((option) => option.value);
  const checked = checkCourseSettings(settings, { longest: kLongestTypedValue, languages });
  showProblems(checked.problems);
  if (checked.problems.length) return;
  try {
    const { coursePackage } = await loadPacker();
    const { name, blob } = await coursePackage(checked, pageScript);
    save(name, blob);
    put(made, 'courseMade', { file: name });
  } catch (error) {
    console.warn('The package could not be made:', error);
    put(made, 'courseNotMade');
  }
}

document.getElementById('course-open').addEventListener('click', open);
document.getElementById('course-close').addEventListener('click', () => dialog.close());
document.getElementById('course-download').addEventListener('click', download);
field('set').addEventListener('input', () => {
  setEdited = true;
});
dialog.addEventListener('close', () => {
  const target = returnFocusTo && returnFocusTo.isConnected ? returnFocusTo : canvas;
  returnFocusTo = null;
  target.focus();
});
